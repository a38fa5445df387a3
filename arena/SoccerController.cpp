#include "arena/SoccerController.h"

#include "match/GameController.h"

namespace game {

void SoccerController::resetSumoPlayer() {
  returnToStart();
  if (auto* gc = controller(); gc && seat()) gc->resetFailIndicatorPlayer(std::string(seat()->name));
}

void SoccerController::scoreSumo() { playEffect(scoreSumoSound, 1.0f); }
void SoccerController::scoreGoalNet() { playEffect(scoreGoalNetSound, 2.5f); }
void SoccerController::scoreSoccerWistle() { playEffect(scoreSoccerWistleSound, 1.0f); }

}  // namespace game
