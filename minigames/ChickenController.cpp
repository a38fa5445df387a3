#include "minigames/ChickenController.h"

namespace game {

void ChickenController::scoreSumo() { playEffect(scoreSumoSound, 0.75f); }

}  // namespace game
