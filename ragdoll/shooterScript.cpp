/*
 * Answers a touch with one push and then a pause. The collision handler sorts what it hit into
 * ragdoll part, named ball or tagged prop, applies that kind's force and calls disarm(), which
 * clears isActive until coolDown() sets it again. A contact that gets no push leaves the launcher
 * armed.
 */
#include "ragdoll/shooterScript.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"
#include "ragdoll/LevelKit.h"

namespace game {

const pg::RoutineTable* shooterScript::routineTable() const {
  static const pg::RoutineTable table{pg::entry("coolDown", &shooterScript::coolDown)};
  return &table;
}

void shooterScript::onCollisionEnter(const pg::Collision& collision) {
  if (wontWork || !isActive || !collision.gameObject) return;
  pg::GameObject& o = *collision.gameObject;
  const pg::Vec3 playerDirection = rightSide ? pg::Vec3(0, 0, -1) : pg::Vec3(0, 0, 1);
  const pg::Vec3 propDirection = rightSide ? pg::Vec3(-1, 0, 0) : pg::Vec3(1, 0, 0);
  auto* rb = collision.rigidbody;
  if (isSeatLayer(o.layer())) {
    if (auto* apr = ragdollOfPart(o)) {
      apr->PlayerForcedShooter(playerDirection * shootForce);
      disarm();
    }
  } else if (o.name == "soccerBall_" && rb) {
    // The ball gets a fixed force instead of shootForce, and flies along z as players do, not
    // along x like the other props.
    rb->addForce(playerDirection * 250.0f);
    disarm();
  } else if (o.compareTag("CanBeGrabbed") && rb) {
    rb->addForce(propDirection * shootForce);
    disarm();
  }
}

void shooterScript::disarm() {
  isActive = false;
  startCoroutine("coolDown");
}

pg::Routine shooterScript::coolDown() {
  co_await pg::wait(jumpCooldown);
  isActive = true;
}

}  // namespace game
