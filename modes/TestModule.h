#pragma once
// Developer keys of the party board (only with the developer setting on):
// K makes the next board visit's order Red, Green, Yellow, Blue; L starts a
// new one-person board game. Both load the board again.
#include "platform/core/Component.h"

namespace game {

class TestModule : public pg::Behaviour {
 public:
  PG_COMPONENT(TestModule)

  void update() override;
};

}  // namespace game
