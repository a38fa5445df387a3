/*
 * Moves the camera with the ground-plane shift of the midpoint of several objects, and widens the
 * view with its distance from where it began. start stores the position, midpoint and field of
 * view that update measures against. An empty list or game over leaves the camera where it is.
 */
#include "ragdoll/CameraSmoothFollow.h"

#include "match/GameController.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

void CameraSmoothFollow::awake() {
  if (auto* o = scene().find("_Scene")) GC = o->getComponent<GameController>();
}

// Empty handles drop out of the average; with none left the result is the origin.
pg::Vec3 CameraSmoothFollow::midPoint() const {
  pg::Vec3 sum{0, 0, 0};
  int n = 0;
  for (auto& o : followObjects)
    if (o) {
      sum += o->transform().position();
      ++n;
    }
  return n ? sum / static_cast<float>(n) : sum;
}

void CameraSmoothFollow::start() {
  if (followObjects.empty()) return;
  currentCamera = gameObject().getComponent<pg::Camera>();
  camStartPosition = transform().position();
  if (currentCamera) fov = currentCamera->fieldOfView;
  startMidPoint = midPoint();
}

void CameraSmoothFollow::update() {
  if (followObjects.empty() || (GC && GC->gameController_GameOver)) return;
  pg::Transform& t = transform();
  const float k = followSpeed * time().deltaTime();
  const pg::Vec3 P = t.position(), C = camStartPosition, M = midPoint(), S = startMidPoint;
  const pg::Vec3 shift{S.x - M.x, 0, S.z - M.z};
  const pg::Vec3 D = P + shift - C;
  if (glm::length(D) < maxMovement) {
    t.setPosition(pg::lerp(P, pg::Vec3(P.x - shift.x, P.y, P.z - shift.z), k));
  } else {
    const float len = glm::length(shift);
    // Objects standing at their start midpoint give a zero shift, which can't be normalised.
    const pg::Vec3 N = len > 1e-5f ? shift / len : pg::Vec3(0);
    t.setPosition(pg::lerp(P, C - N * maxMovement, k));
  }
  // Half of maxMovement away with a fovLimit of 10 aims at 5 degrees above the start value. The
  // test also keeps the division off zero.
  if (currentCamera && maxMovement > 0)
    currentCamera->fieldOfView = pg::lerp(currentCamera->fieldOfView,
                                          fov + glm::length(t.position() - C) / maxMovement * fovLimit, k);
}

}  // namespace game
