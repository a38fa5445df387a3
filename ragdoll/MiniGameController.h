#pragma once
// A ragdoll map's controller: its checkpoints and bot course, and the soccer
// goals' block (after a counted goal no goal counts for 2 seconds).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class CheckpointController;
class WaypointController;

class MiniGameController : public pg::Behaviour {
 public:
  PG_COMPONENT(MiniGameController)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<CheckpointController> _checkpointController;
  pg::Ref<WaypointController> _waypointController;
  bool canGoal = true;

  void goalFlagChangerTrigger();
  pg::Routine goalFlagChanger();
};

}  // namespace game
