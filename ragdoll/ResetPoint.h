#pragma once
// On a bot seat's spawn point: the checkpoint that last moved it, so a
// respawned bot resumes its course from that checkpoint's node. The scene
// starts it on the course's first checkpoint.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class CheckPoint;

class ResetPoint : public pg::Behaviour {
 public:
  PG_COMPONENT(ResetPoint)

  pg::Ref<CheckPoint> lastCheckpoint;
};

}  // namespace game
