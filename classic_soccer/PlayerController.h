#pragma once
// The keyboard prototype of a kicking figure on 2D physics: Space swings the
// kicking leg and the arms (and jumps when a foot is down); each physics step
// rights the body. GroundCheck, on each foot sensor, reports the feet.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Physics2D.h"

namespace game {

class PlayerController : public pg::Behaviour {
 public:
  PG_COMPONENT(PlayerController)
  const pg::RoutineTable* routineTable() const override;

  float balance_factor = -50;
  float ziplama_factor = 0;
  float guc_factor = -1100;
  pg::JointMotor2D motor2d, motor2del1, motor2del2;
  std::vector<pg::Ref<pg::HingeJoint2D>> hingeJoints;
  pg::Ref<pg::GameObject> tekmebacak, tekmeel1, tekmeel2;
  bool jumpOnCD = false, leftOnGround = false, rightOnGround = false;
  // The torque the last righting step applied (0 when none).
  float lastBalanceTorque = 0;

  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  void KickHold();
  void KickRelease();
  void balance_to_balance();
  void freezePlayer();
  void unfreezePlayer();
  void resetPlayerPhysicsValues();
  pg::Routine startfixer();
  pg::Routine PlayerControllerCD();

 private:
  void driveLimbs(float sign);
  pg::Rigidbody2D* body();
};

class GroundCheck : public pg::Behaviour, public pg::Contact2DHandler {
 public:
  PG_COMPONENT(GroundCheck)
  bool isLeft = false;
  void onTriggerStay2D(pg::Collider2D& other) override;
  void onTriggerExit2D(pg::Collider2D& other) override;

 private:
  void setFoot(bool down);
};

}  // namespace game
