#pragma once
// A range target: a bullet knocks it flat for 2 s and scores its colour's
// points (Blue 5, Yellow 10, Red 15) for the seat of its slot.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace game {

class GameController;

class shootingRangeTargets : public pg::Behaviour {
 public:
  PG_COMPONENT(shootingRangeTargets)
  const pg::RoutineTable* routineTable() const override;

  std::string targetColor;
  int targetSlot = 0;  // 0 Green, 1 Blue, 2 Red, 3 Yellow
  bool canHitable = true;
  bool canHitable2 = true;
  pg::Ref<GameController> GC;

  static int pointsOf(const std::string& colour);

  void update() override;
  pg::Routine HittedNum();
};

}  // namespace game
