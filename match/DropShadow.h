#pragma once
// Keeps a shadow object at a fixed offset under its parent, 0.1 lower in the world.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class DropShadow : public pg::Behaviour {
 public:
  PG_COMPONENT(DropShadow)
  pg::Vec3 zeropos{-0.1f, 0.2f, 0};
  void update() override;
};

}  // namespace game
