#pragma once
// A Sumo figure seat ("Sumo_1" … "Sumo_4"); the push and rope games' figures
// use it too. The ring, presses and bots come with the Sumo game's issue.
#include <string>

#include "arena/FigureSeat.h"
#include "platform/anim/Animator.h"

namespace game {

class SumoController : public FigureSeat {
 public:
  PG_COMPONENT(SumoController)

  // The figure's animator; the push and rope games' end sets "Death_b" on losers.
  pg::Ref<pg::Animator> a;
  // True while the figure is in the arena.
  bool sumoActive = true;
  std::string scoreSumoSound = "scoreSumoSound";

  // Back for a new round: start pose, at rest, physical, in the round again,
  // its fail indicator cleared.
  void resetSumoPlayer();
  void scoreSumo();
};

}  // namespace game
