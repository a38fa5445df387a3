#pragma once
// A figure Soccer seat ("Soccer_1" … "Soccer_4"). Kicks, steering and bots
// come with the figure Soccer game's issue.
#include <string>

#include "arena/FigureSeat.h"

namespace game {

class SoccerController : public FigureSeat {
 public:
  PG_COMPONENT(SoccerController)

  std::string scoreSumoSound = "scoreSumoSound", scoreGoalNetSound = "scoreGoalNetSound",
              scoreSoccerWistleSound = "scoreSoccerWistleSound";

  // Round reset after a goal: start pose, at rest, physical, fail indicator cleared.
  void resetSumoPlayer();
  void scoreSumo();
  void scoreGoalNet();
  void scoreSoccerWistle();
};

}  // namespace game
