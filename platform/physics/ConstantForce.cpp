/*
 * Looks up the body again at each step and adds only the forces and torques that are nonzero;
 * without a Rigidbody nothing happens.
 */
#include "platform/physics/ConstantForce.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace pg {

void ConstantForce::fixedUpdate() {
  Rigidbody* rb = gameObject().getComponent<Rigidbody>();
  if (!rb) return;
  const Vec3 zero(0);
  if (force != zero) rb->addForce(force);
  if (relativeForce != zero) rb->addRelativeForce(relativeForce);
  if (torque != zero) rb->addTorque(torque);
  if (relativeTorque != zero) rb->addRelativeTorque(relativeTorque);
}

}  // namespace pg
