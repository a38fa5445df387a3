/*
 * Drives an arm's physics body through a ring of three routines, each starting the next:
 * waitForCooldown, punch, retract. The stroke is measured in local space from the position saved
 * at start, while speed and force follow the body's own right axis. If the body disappears, the
 * ring ends.
 */
#include "ragdoll/BoxerObject.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/LevelKit.h"

namespace game {

const pg::RoutineTable* BoxerObject::routineTable() const {
  static const pg::RoutineTable table{pg::entry("waitForCooldown", &BoxerObject::waitForCooldown),
                                      pg::entry("punch", &BoxerObject::punch),
                                      pg::entry("retract", &BoxerObject::retract)};
  return &table;
}

void BoxerObject::start() {
  if (!_boxerRb) return;
  defaultPosition = _boxerRb->transform().localPosition();
  startCoroutine("waitForCooldown");
}

pg::Routine BoxerObject::waitForCooldown() {
  lastRest = random().range(std::min(minCooldown, maxCooldown), std::max(minCooldown, maxCooldown));
  co_await pg::wait(lastRest);
  startCoroutine("punch");
}

pg::Routine BoxerObject::punch() {
  if (!_boxerRb) co_return;
  _boxerRb->setVelocity(_boxerRb->transform().right() * 25.0f);
  while (_boxerRb) {
    co_await pg::endOfFrame();
    // The body may be destroyed while the routine is suspended, so the handle is tested again
    // after the wait.
    if (!_boxerRb) co_return;
    if (glm::distance(_boxerRb->transform().localPosition(), defaultPosition) >= hitDistance) break;
    // The arm starts at 25; force is added only once something slows it below 10 short of
    // hitDistance.
    if (glm::length(_boxerRb->velocity()) < 10) _boxerRb->addForce(_boxerRb->transform().right() * 500.0f);
  }
  _boxerRb->setVelocity({0, 0, 0});
  startCoroutine("retract");
}

pg::Routine BoxerObject::retract() {
  while (_boxerRb) {
    co_await pg::endOfFrame();
    if (!_boxerRb) co_return;
    const float v = glm::length(_boxerRb->velocity());
    if (!stillFarFrom(_boxerRb->transform().localPosition(), defaultPosition, v, time().deltaTime(), 2)) break;
    _boxerRb->addForce(_boxerRb->transform().right() * -500.0f);
  }
  _boxerRb->setVelocity({0, 0, 0});
  // The next punch measures from this position, so the arm is set back on it exactly.
  _boxerRb->transform().setLocalPosition(defaultPosition);
  startCoroutine("waitForCooldown");
}

}  // namespace game
