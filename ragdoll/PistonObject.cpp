/*
 * Moves a separate rigid body back and forth with two coroutines that start each other: a random
 * rest, then a stroke driven by forces, then rest again. Once started, the cycle goes on until the
 * head or its body is gone. isExtracting picks the direction of the next stroke and flips as each
 * one ends.
 */
#include "ragdoll/PistonObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/LevelKit.h"

namespace game {

const pg::RoutineTable* PistonObject::routineTable() const {
  static const pg::RoutineTable table{pg::entry("waitForCooldown", &PistonObject::waitForCooldown),
                                      pg::entry("pushPiston", &PistonObject::pushPiston)};
  return &table;
}

void PistonObject::start() {
  if (!pistonHead) {
    pg::logLine("Piston Head Is Not Assigned");
    if (transform().childCount() > 0) pistonHead = &transform().getChild(0)->gameObject();
  }
  if (!pistonHead) return;
  headRb_ = pistonHead->getComponent<pg::Rigidbody>();
  cooldown = random().range(minCooldown, maxCooldown);
  headDefaultPosition = pistonHead->transform().localPosition();
  startCoroutine("waitForCooldown");
}

pg::Routine PistonObject::waitForCooldown() {
  float timer = 0;
  while (timer < cooldown) {
    co_await pg::endOfFrame();
    timer += time().deltaTime();
    // Cleared every frame, so pushes from other bodies do not build up speed during the rest.
    if (headRb_) headRb_->setVelocity({0, 0, 0});
  }
  cooldown = random().range(minCooldown, maxCooldown);
  startCoroutine("pushPiston");
}

pg::Routine PistonObject::pushPiston() {
  pg::Vec3 end = headDefaultPosition;
  // With isExtracting false the target stays the retracted position itself.
  if (isExtracting) end.z -= pistonDistance;
  float moveTimer = 0;
  while (headRb_ && pistonHead) {
    co_await pg::endOfFrame();
    if (!headRb_ || !pistonHead) co_return;
    const pg::Vec3 at = pistonHead->transform().localPosition();
    const float v = glm::length(headRb_->velocity());
    const float dt = time().deltaTime();
    // Ends once one more frame would cover the rest: at speed 4 and a frame of 0.02 s, within 0.08
    // of the target.
    if (!stillFarFrom(at, end, v, dt, 1) || moveTimer >= kGiveUpSeconds) break;
    // The vector is not normalised, so the force fades as the head nears its target; from speed 5
    // up it coasts.
    if (v < 5) headRb_->addForce(transform().transformDirection(end - at) * speed * 100.0f);
    moveTimer += dt;
  }
  if (!headRb_) co_return;
  // Not snapped: the head stays where it stopped, and the next stroke aims from
  // its retracted position again.
  headRb_->setVelocity({0, 0, 0});
  isExtracting = !isExtracting;
  startCoroutine("waitForCooldown");
}

}  // namespace game
