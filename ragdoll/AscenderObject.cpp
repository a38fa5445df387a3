/*
 * Moves a physics body between its start position and a point ascendHeight away. fixedUpdate
 * counts the rest and starts moveAscender with the current direction; isMoving then keeps
 * fixedUpdate off the body until the routine arrives and draws the next rest.
 */
#include "ragdoll/AscenderObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/LevelKit.h"

namespace game {

const pg::RoutineTable* AscenderObject::routineTable() const {
  static const pg::RoutineTable table{pg::entry("moveAscender", &AscenderObject::moveAscender)};
  return &table;
}

void AscenderObject::start() {
  rb_ = gameObject().getComponent<pg::Rigidbody>();
  defaultPosition = transform().position();
  cooldown = random().range(minCooldown, maxCooldown);
}

void AscenderObject::fixedUpdate() {
  if (isMoving || !rb_) return;
  timer += time().deltaTime();
  // Cancels gravity and knocks while resting, so the lift holds its place.
  rb_->setVelocity({0, 0, 0});
  if (timer < cooldown) return;
  startCoroutine("moveAscender", direction);
  isMoving = true;
  timer = 0;
  direction = -direction;
}

pg::Routine AscenderObject::moveAscender(int moveDirection) {
  // With the default axis, home at y 10 and ascendHeight 4, direction -1 ends at y 6 and +1 at y
  // 10.
  const pg::Vec3 end = moveDirection < 0 ? defaultPosition - movementAxis * ascendHeight : defaultPosition;
  const pg::Vec3 push = movementAxis * static_cast<float>(moveDirection) * speed * 1000.0f;
  while (rb_) {
    const float v = glm::length(rb_->velocity());
    if (!stillFarFrom(transform().position(), end, v, time().deltaTime(), 4)) break;
    if (v < 5) rb_->addForce(push);
    co_await pg::endOfFrame();
  }
  if (!rb_) co_return;
  rb_->setVelocity({0, 0, 0});
  // The loop stops near the end, not on it; the snap closes the gap.
  rb_->setPosition(end);
  isMoving = false;
  cooldown = random().range(minCooldown, maxCooldown);
}

}  // namespace game
