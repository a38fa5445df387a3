#include "ragdoll/HugeWheelObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void HugeWheelObject::start() {
  if (!_rb) _rb = gameObject().getComponent<pg::Rigidbody>();
  // The first spin is about the world z axis; the drive then works about the wheel's up.
  if (_rb) _rb->setAngularVelocity({0, 0, speed * 0.25f});
}

void HugeWheelObject::fixedUpdate() {
  if (!_rb || glm::length(_rb->angularVelocity()) >= speed * 0.25f) return;
  _rb->addTorque(transform().up() * speed * 1000.0f * (isClockwise ? 1.0f : -1.0f));
}

}  // namespace game
