#include "minigames/BasketballController.h"

namespace game {

void BasketballController::BasketballerBasketSound() { playEffect(basketballerShootSound, 0.75f); }

}  // namespace game
