#pragma once
// A map's checkpoints and the four seats' current spawn points (the same
// objects as the out-of-bounds volume's reset points).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class CheckPoint;

class CheckpointController : public pg::Behaviour {
 public:
  PG_COMPONENT(CheckpointController)

  std::vector<pg::Ref<CheckPoint>> checkpointList;
  pg::Ref<pg::GameObject> blueSpawnPoint, redSpawnPoint, greenSpawnPoint, yellowSpawnPoint;
  int bluePlayerLayer = 24, redPlayerLayer = 25, greenlayerLayer = 26, yellowPlayerLayer = 27;
  // Kept for the scene; nothing reads them.
  pg::Ref<pg::GameObject> redWaypointFollower, greenWaypointFollower, yellowWaypointFollower;

  void start() override;
};

}  // namespace game
