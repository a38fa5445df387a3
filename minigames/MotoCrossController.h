#pragma once
// A MotoCross bike seat ("MotoCross_1" … "MotoCross_4"). Riding and laps
// come with the MotoCross game's issue.
#include <string>

#include "arena/FigureSeat.h"

namespace game {

class MotoCrossController : public FigureSeat {
 public:
  PG_COMPONENT(MotoCrossController)
  std::string scoreSumoSound = "scoreSumoSound";
  // On the shared "MotoCross_SoundSource", quieter, so four bikes do not drown the game.
  void scoreSumo();
  void playScoreRacing();
};

}  // namespace game
