/*
 * Pumps the body in physics steps, where applyingForce separates the kicks near rest from the
 * coasting further out, and places the shadow object once per frame.
 */
#include "ragdoll/Pendulum.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Pendulum::start() {
  if (_rb) defaultPosition = _rb->transform().localPosition();
}

void Pendulum::fixedUpdate() {
  if (!_rb) return;
  const float d = glm::distance(defaultPosition, _rb->transform().localPosition());
  if (d < kKickBand && !applyingForce) {
    const pg::Vec3 axis = sideMode ? pg::Vec3(-1, 0, 0) : pg::Vec3(0, 0, 1);
    _rb->addTorque(axis * 2500.0f * (isRight ? 1.0f : -1.0f) * force);
  } else if (d > kKickBand && !applyingForce) {
    applyingForce = true;
  } else if (d <= kReturnBand && applyingForce) {
    // The return band is tighter than the kick band, so jitter around 0.3 cannot flip the side
    // twice.
    applyingForce = false;
    isRight = !isRight;
  }
}

void Pendulum::update() {
  if (!shadowMode || !shadowObj || !pendulumCollider) return;
  const pg::Vec3 p = pendulumCollider->transform().position();
  const pg::Vec3 v = shadowProjectorFollowVector;
  // Height slides the shadow along x and z: a collider at (10, 4, 0) puts it at (9.23, 0.28,
  // -0.75).
  shadowObj->transform().setPosition({p.x - p.y - v.x, v.y, p.z - p.y - v.z});
}

}  // namespace game
