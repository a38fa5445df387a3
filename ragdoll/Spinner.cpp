/*
 * Drives a body about y with a constant torque, under an angular speed cap set once at start.
 */
#include "ragdoll/Spinner.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Spinner::start() {
  if (!_rb) _rb = gameObject().getComponent<pg::Rigidbody>();
  if (_rb) _rb->setMaxAngularVelocity(maxSpeed);
}

void Spinner::fixedUpdate() {
  // At the default maxSpeed of 3.75 the cap lies below this limit, so the torque keeps being
  // applied.
  if (!_rb || _rb->angularVelocity().y > 5) return;
  _rb->addTorque({0, isClockwise ? 25000.0f : -25000.0f, 0});
}

}  // namespace game
