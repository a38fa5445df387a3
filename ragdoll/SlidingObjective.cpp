/*
 * Keeps a physics body shuttling between two ends of a track by chaining coroutines. After the
 * opening wait, each slide gives the body a velocity, checks on every fixed step whether it has
 * arrived, and then starts the opposite slide by name. Those names must match the entries of the
 * routine table.
 */
#include "ragdoll/SlidingObjective.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/LevelKit.h"

namespace game {

const pg::RoutineTable* SlidingObjective::routineTable() const {
  static const pg::RoutineTable table{pg::entry("waitfirst", &SlidingObjective::waitfirst),
                                      pg::entry("slideRight", &SlidingObjective::slideRight),
                                      pg::entry("slideLeft", &SlidingObjective::slideLeft)};
  return &table;
}

void SlidingObjective::start() {
  if (indicator) {
    pg::Transform& t = indicator->transform();
    pg::Vec3 scale = t.localScale();
    scale.x = slideDistance * 2;
    t.setLocalScale(scale);
    pg::Vec3 at = t.localPosition();
    at.x = -slideDistance;
    t.setLocalPosition(at);
  }
  if (!_rb) return;
  startPosition = _rb->transform().localPosition();
  startCoroutine("waitfirst");
}

pg::Routine SlidingObjective::waitfirst() {
  co_await pg::wait(1);
  startCoroutine("slideRight");
}

pg::Routine SlidingObjective::slideRight() { return slide(1, "slideLeft"); }
pg::Routine SlidingObjective::slideLeft() { return slide(-1, "slideRight"); }

pg::Routine SlidingObjective::slide(float side, const char* next) {
  if (!_rb) co_return;
  // Each end lies 1.5 slide distances from the start: with slideDistance 5 and a start x of 0, the
  // ends are at x 7.5 and -7.5.
  const pg::Vec3 end = startPosition + pg::Vec3(1, 0, 0) * slideDistance * 1.5f * side;
  _rb->setVelocity(_rb->transform().right() * side * speed);
  while (_rb) {
    co_await pg::nextFixedStep();
    // The body can be destroyed while the routine is suspended, so the reference is tested again
    // after every wait.
    if (!_rb) co_return;
    const float v = glm::length(_rb->velocity());
    if (!stillFarFrom(_rb->transform().localPosition(), end, v, time().fixedDeltaTime(), 3)) break;
    if (v < speed) _rb->addForce(_rb->transform().right() * side * 100.0f);
  }
  startCoroutine(next);
}

}  // namespace game
