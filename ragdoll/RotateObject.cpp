/*
 * Adds a small turn each frame, scaled by frame time so the pace does not depend on frame rate.
 */
#include "ragdoll/RotateObject.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void RotateObject::update() {
  if (!rotate) return;
  pg::Transform& t = transform();
  const pg::Quat turn = glm::angleAxis(kDegreesPerSecond * time().deltaTime() * pg::kDeg2Rad, pg::Vec3(0, 1, 0));
  t.setLocalRotation(t.localRotation() * turn);
}

}  // namespace game
