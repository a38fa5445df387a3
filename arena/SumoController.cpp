#include "arena/SumoController.h"

#include "match/GameController.h"

namespace game {

void SumoController::resetSumoPlayer() {
  returnToStart();
  sumoActive = true;
  if (auto* gc = controller(); gc && seat()) gc->resetFailIndicatorPlayer(std::string(seat()->name));
}

void SumoController::scoreSumo() { playEffect(scoreSumoSound, 1.0f); }

}  // namespace game
