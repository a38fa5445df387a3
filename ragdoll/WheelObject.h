#pragma once
// A wheel driven about its axis while its body moves slower than 1 unit/s: it
// tests the linear speed, so a wheel held by a joint is driven every step and
// its body's maximum angular speed bounds the spin.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class WheelObject : public pg::Behaviour {
 public:
  PG_COMPONENT(WheelObject)

  pg::Vec3 rotateDirection{1, 0, 0};
  float speed = 50;
  float maxSpeed = 1;
  pg::Ref<pg::Rigidbody> _rb;  // the object's own when not set

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
