#pragma once
// A figure Chicken seat ("Chicken_1" … "Chicken_4"). Carrying and the boat
// triggers come with the Chicken figure game's issue.
#include <string>

#include "arena/FigureSeat.h"

namespace game {

class ChickenController : public FigureSeat {
 public:
  PG_COMPONENT(ChickenController)
  std::string scoreSumoSound = "scoreSumoSound";
  void scoreSumo();
};

}  // namespace game
