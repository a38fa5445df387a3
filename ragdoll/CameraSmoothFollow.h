#pragma once
// Keeps a group of objects framed from a fixed start: the camera drifts with
// the group's mid-point within maxMovement of its start and widens its view
// as it drifts. Stops once the game is over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Camera;
}

namespace game {

class GameController;

class CameraSmoothFollow : public pg::Behaviour {
 public:
  PG_COMPONENT(CameraSmoothFollow)

  std::vector<pg::Ref<pg::GameObject>> followObjects;
  float maxMovement = 2;
  float fovLimit = 2;
  float followSpeed = 1;
  pg::Ref<pg::Camera> currentCamera;
  pg::Vec3 camStartPosition{0, 0, 0};
  float fov = 0;
  pg::Vec3 startMidPoint{0, 0, 0};
  pg::Ref<GameController> GC;

  void awake() override;
  void start() override;
  void update() override;

 private:
  pg::Vec3 midPoint() const;
};

}  // namespace game
