/*
 * Adds to the shared vehicle the bike's first target at start, its lap report to the match
 * controller and its bot tuning numbers.
 */
#include "minigames/MotoCrossController.h"

#include "match/GameController.h"

namespace game {

void MotoCrossController::start() {
  FigureVehicle::start();
  aimAt(0);
}

void MotoCrossController::lapCounted() {
  if (auto* g = gm()) g->motoCrossGameRound(thisPlayerColor);
}

const BotTuning* MotoCrossController::botTuning() const {
  static constexpr BotTuning kBikes{38, 42, 46, "const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_0_5"};
  return &kBikes;
}

}  // namespace game
