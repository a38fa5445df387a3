#pragma once
// Puts the chosen hats on the four ragdoll players one frame after the
// mini-game scene starts.
#include "platform/core/Component.h"

namespace game {

class inGameCustomizationHats_4 : public pg::Behaviour {
 public:
  PG_COMPONENT(inGameCustomizationHats_4)

  // Hats on the ragdolls and the championship figures (not built yet: logs).
  void checkHats();
  int checkHatsCalls() const { return calls_; }

 private:
  int calls_ = 0;
};

}  // namespace game
