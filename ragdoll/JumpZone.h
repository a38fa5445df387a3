#pragma once
// A jump pad: the first body part of an armed pad throws its ragdoll up, and
// the parts that follow meet a disarmed pad; a grabbable prop is thrown up
// armed or not. Each accepted touch disarms the pad for jumpCooldown seconds.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class JumpZone : public pg::Behaviour {
 public:
  PG_COMPONENT(JumpZone)
  const pg::RoutineTable* routineTable() const override;

  float jumpForce = 3500;
  float jumpCooldown = 2.5f;
  bool isActive = true;

  void onTriggerEnter(pg::Collider& other) override;
  pg::Routine cooldown();
};

}  // namespace game
