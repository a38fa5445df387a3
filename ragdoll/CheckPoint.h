#pragma once
// A checkpoint trigger: the seat that passes it respawns at its spawn point
// from then on (a bot resuming from spawnNode). Checkpoints have no order.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class CheckpointController;
class WaypointNode;

class CheckPoint : public pg::Behaviour {
 public:
  PG_COMPONENT(CheckPoint)

  pg::Ref<CheckpointController> _checkpointController;  // set by the controller at its start
  pg::Ref<WaypointNode> spawnNode;
  pg::Ref<pg::GameObject> spawnPoint;
  pg::Ref<pg::GameObject> particles;

  void onTriggerEnter(pg::Collider& other) override;
};

}  // namespace game
