#pragma once
// A wall of the RunAway arena: walls on layer 16 rumble without pause, and the
// wall "wallCollider_" swallows the rocks that reach it with the hit clip of
// "RunAway_1" (one gate for every wall, so a volley sounds once).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class RunAway_Walls : public pg::Behaviour {
 public:
  PG_COMPONENT(RunAway_Walls)
  const pg::RoutineTable* routineTable() const override;

  std::string tankWalkSound = "tankWalkSound";
  // The object carrying the rumble's audio source; its own object when empty.
  pg::Ref<pg::GameObject> st;

  static constexpr int kWallLayer = 16;

  void start() override;
  void onCollisionEnter(const pg::Collision& c) override;
  pg::Routine TankMoveSound();
};

}  // namespace game
