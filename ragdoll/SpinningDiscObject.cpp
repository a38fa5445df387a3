/*
 * Tops up a disc's spin about y whenever its total angular speed is below the limit.
 */
#include "ragdoll/SpinningDiscObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void SpinningDiscObject::start() {
  if (!_rb) _rb = gameObject().getComponent<pg::Rigidbody>();
}

void SpinningDiscObject::fixedUpdate() {
  if (!_rb || glm::length(_rb->angularVelocity()) >= 2) return;
  // The default speed of 50 gives a torque of 5000.
  _rb->addTorque({0, (isClockwise ? 1.0f : -1.0f) * speed * 100.0f, 0});
}

}  // namespace game
