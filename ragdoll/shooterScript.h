#pragma once
// A side launcher: an armed launcher throws the first ragdoll, soccer ball or
// grabbable prop that touches it sideways, then rests jumpCooldown seconds.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class shooterScript : public pg::Behaviour {
 public:
  PG_COMPONENT(shooterScript)
  const pg::RoutineTable* routineTable() const override;

  float shootForce = 17500;
  float jumpCooldown = 1.5f;
  bool isActive = true;
  bool rightSide = true;  // players go to -z (props to -x); otherwise +z (+x)
  bool wontWork = false;

  void onCollisionEnter(const pg::Collision& collision) override;
  pg::Routine coolDown();

 private:
  void disarm();
};

}  // namespace game
