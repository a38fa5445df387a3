/*
 * Eases the main camera toward a target view angle and position, covering a fraction of the
 * remaining way each frame. The target is the fixed overview or, while a ball is tracked, one
 * derived from the ball and the two players.
 */
#include "ragdoll/cameraHandler.h"

#include <cmath>

#include "match/MatchMaps.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

void cameraHandler::update() {
  if (!isWorking || targetType != "Players") return;
  pg::Camera* cam = pg::Camera::main(scene());
  if (!cam) return;
  // The clamp makes a frame longer than one second land on the target instead of passing it.
  const float t = pg::clamp01(time().deltaTime());
  pg::Transform& ct = cam->transform();
  if (!isCamHandleAvtive || !targetBall) {
    if (prefs().getString("gameType") != maps::Soccer) return;
    cam->fieldOfView = pg::lerp(cam->fieldOfView, kOverviewFov, t);
    ct.setPosition(pg::lerp(ct.position(), kOverviewPosition, t));
    return;
  }
  const pg::Vec3 ball = targetBall->transform().position();
  auto inPlay = [](const pg::Ref<pg::GameObject>& o) { return o && o->activeInHierarchy(); };
  if (inPlay(_Blue) && inPlay(_Red)) {
    // Distances of 10 and 20 average to 15, which serves directly as the view angle. When either
    // player is out of play, the last handleDist stays in use.
    handleDist = (glm::distance(_Blue->transform().position(), ball) + glm::distance(_Red->transform().position(), ball)) / 2;
    if (handleDist >= maxCamFov) handleDist = maxCamFov;
    if (handleDist <= minCamFov) handleDist = minCamFov;
    // The zoom eases from the camera's present view angle.
    cam->fieldOfView = pg::lerp(cam->fieldOfView, handleDist, t);
  }
  const pg::Vec3 p = ct.position();
  // With the ball at y 5 and handleDist 15, the target height is 1 - 2 = -1.
  ct.setPosition({pg::lerp(p.x, ball.x / 5, t), pg::lerp(p.y, ball.y / 5 - std::fabs(handleDist - maxCamYMinusEdge), t), -20});
}

}  // namespace game
