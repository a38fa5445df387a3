/*
 * Sets a body's vertical speed each frame from one flag, which startAscend flips after each leg
 * before it restarts itself. With the defaults the body drops 5 units in 1 s and climbs them back.
 */
#include "ragdoll/AscenderObject2.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const pg::RoutineTable* AscenderObject2::routineTable() const {
  static const pg::RoutineTable table{pg::entry("startAscend", &AscenderObject2::startAscend)};
  return &table;
}

void AscenderObject2::start() {
  startCoroutine("startAscend");
  rb_ = gameObject().getComponent<pg::Rigidbody>();
}

void AscenderObject2::update() {
  // Also zeroes x and z each frame, which takes away sideways drift.
  if (rb_) rb_->setVelocity({0, stateDown ? -velocityFactor : velocityFactor, 0});
}

pg::Routine AscenderObject2::startAscend() {
  stateDown = true;
  co_await pg::wait(timeFactor);
  stateDown = false;
  co_await pg::wait(timeFactor);
  startCoroutine("startAscend");
}

}  // namespace game
