/*
 * Turns a wheel by torque while its body is nearly still.
 */
#include "ragdoll/WheelObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void WheelObject::start() {
  if (!_rb) _rb = gameObject().getComponent<pg::Rigidbody>();
  if (_rb) _rb->setMaxAngularVelocity(maxSpeed);
}

void WheelObject::fixedUpdate() {
  if (!_rb || glm::length(_rb->velocity()) >= 1) return;
  // The factor is negative, so the defaults give a torque of -2500 about x.
  _rb->addTorque(rotateDirection * speed * -50.0f);
}

}  // namespace game
