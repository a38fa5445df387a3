#include "ragdoll/JumpZone.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"
#include "ragdoll/LevelKit.h"

namespace game {

const pg::RoutineTable* JumpZone::routineTable() const {
  static const pg::RoutineTable table{pg::entry("cooldown", &JumpZone::cooldown)};
  return &table;
}

void JumpZone::onTriggerEnter(pg::Collider& other) {
  pg::GameObject& o = other.gameObject();
  if (APRController* apr = isSeatLayer(o.layer()) ? ragdollOfPart(o) : nullptr) {
    // Body parts are tagged grabbable too, but a part that meets a disarmed
    // pad must not get the prop's push: the pad's whole force on one light
    // hand throws it out of its joint.
    if (!isActive) return;
    apr->PlayerForcedJump(jumpForce);
  } else if (auto* rb = o.compareTag("CanBeGrabbed") ? o.getComponent<pg::Rigidbody>() : nullptr) {
    rb->addForce({0, jumpForce, 0});
  } else {
    return;
  }
  isActive = false;
  startCoroutine("cooldown");
}

pg::Routine JumpZone::cooldown() {
  co_await pg::wait(jumpCooldown);
  isActive = true;
}

}  // namespace game
