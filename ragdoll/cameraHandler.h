#pragma once
// The Soccer map's framing camera: eases the main camera to a fixed overview
// of the pitch, or, while a ball is tracked, frames the ball and zooms by how
// far the first two players are from it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include <string>

namespace game {

class cameraHandler : public pg::Behaviour {
 public:
  PG_COMPONENT(cameraHandler)

  pg::Ref<pg::GameObject> targetBall;
  pg::Ref<pg::GameObject> _Blue, _Red;
  bool isWorking = true;
  std::string targetType = "Players";
  bool isCamHandleAvtive = false;  // ball tracking allowed
  float maxCamFov = 17, minCamFov = 13.2f;
  float maxCamYMinusEdge = 17;
  float handleDist = 0;

  void update() override;

  static constexpr float kOverviewFov = 44;
  static constexpr pg::Vec3 kOverviewPosition{-38.1f, 33, 105.8f};
};

}  // namespace game
