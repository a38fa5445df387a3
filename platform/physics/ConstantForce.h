#pragma once
// Adds the same force and torque to the body on its object at every physics
// step while enabled.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

class ConstantForce : public Behaviour {
 public:
  PG_COMPONENT(ConstantForce)
  Vec3 force{0, 0, 0};           // world space
  Vec3 relativeForce{0, 0, 0};   // the body's space
  Vec3 torque{0, 0, 0};
  Vec3 relativeTorque{0, 0, 0};
  void fixedUpdate() override;
};

}  // namespace pg
