/*
 * Each frame moves the camera a fraction of the way to the reference point and turns its pitch
 * toward tiltFor, aiming to keep yaw and roll as they are. Either reference may be empty; its half
 * is then skipped.
 */
#include "ragdoll/CameraController.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

namespace {
// Below this root height the tilt stays at its default.
constexpr float kClimbHeight = 3.25f;
}  // namespace

void CameraController::start() {
  smoothness = 0.04f;
  cam = gameObject().getComponent<pg::Camera>();
}

float CameraController::tiltFor(float y) const {
  float x = defaultXAngle;
  // A root at y 5 gives 35 - 2 = 33 degrees with the defaults; from y 12.5 up the lower limit of
  // 30 holds.
  if (y >= kClimbHeight) x = defaultXAngle - y / 2.5f;
  if (x >= maxXAngle) return maxXAngle;
  if (x <= minXAngle) return minXAngle;
  return x;
}

void CameraController::update() {
  pg::Transform& t = transform();
  if (followZRef) t.setPosition(pg::lerp(t.position(), followZRef->transform().position() + followVector, smoothness));
  if (!APRRoot) return;
  const pg::Vec3 present = pg::eulerAngles(t.rotation());
  const pg::Quat target = pg::euler(tiltFor(APRRoot->transform().position().y), present.y, present.z);
  t.setRotation(pg::nlerp(t.rotation(), target, pg::clamp01(smoothness2)));
}

}  // namespace game
