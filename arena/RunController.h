#pragma once
// A Run figure seat ("Run_1" … "Run_4"): a runner pushed by a constant force
// until it is stopped. The course, flips and bots come with the Run game's issue.
#include <string>

#include "arena/FigureSeat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Routine.h"

namespace game {

class RunController : public FigureSeat {
 public:
  PG_COMPONENT(RunController)
  const pg::RoutineTable* routineTable() const override;

  bool runActive = true;
  float runSpeedFactorX = 20, runSpeedFactorY = 0;
  pg::Ref<pg::Animator> anim;

  void moveTank();
  void exitcrouchAnimPlayer();
  // Stops a runner still running and tells the match controller, which ends
  // the game when one runner is left.
  void stopTank_Win();
  void winAnimationPlay();
  pg::Routine TankMoveSound();
};

}  // namespace game
