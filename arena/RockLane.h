#pragma once
// A KnockOut rock lane: it sends its rock ("Rock__") across the arena along
// the lane's heading again and again while the game runs. A rock that hits a
// figure goes inactive and waits for the lane's next run.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class RockLane : public pg::Behaviour {
 public:
  PG_COMPONENT(RockLane)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::GameObject> rock;
  float speed = 9;        // units per second along the heading
  float length = 28;      // how far a run goes before the rock is taken back
  float pauseMin = 1.5f;  // scaled seconds between runs
  float pauseMax = 4.5f;

  void start() override;
  void fixedUpdate() override;
  pg::Routine laneRun();

 private:
  bool running_ = false;
};

}  // namespace game
