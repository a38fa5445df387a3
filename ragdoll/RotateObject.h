#pragma once
// Turns its object 7 degrees per second about the object's own up axis.
#include "platform/core/Component.h"

namespace game {

class RotateObject : public pg::Behaviour {
 public:
  PG_COMPONENT(RotateObject)

  bool rotate = true;
  static constexpr float kDegreesPerSecond = 7;

  void start() override { rotate = true; }
  void update() override;
};

}  // namespace game
