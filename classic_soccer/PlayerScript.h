#pragma once
// The keyboard prototype of a punching figure on 2D physics: Right Arrow
// throws both arms and hops when a leg is down; the body rights itself each
// frame unless a punch that arrived put it to sleep. LegGraundCheck reports
// the legs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Physics2D.h"

namespace game {

class PlayerScript : public pg::Behaviour {
 public:
  PG_COMPONENT(PlayerScript)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::GameObject> rightUpperArm, rightDownArm, leftUpperArm, leftDownArm, mouth;
  pg::JointMotor2D normalMotor{0, 100};
  bool rigthPunch = false, leftPunch = false, lor = false, punching = false;
  int sign = 1;
  std::vector<std::string> mouths;  // mouth sprite names; entry 1 is the resting mouth
  bool leftOnGraund = false, rightOnGraound = false, onGraound = false, sleepOnGraund = false;
  float lastBalanceTorque = 0;

  void setLeftOnGraund(bool v) { leftOnGraund = v; }
  void setRightOnGraound(bool v) { rightOnGraound = v; }

  void start() override;
  void update() override;

  void LeftHit() { armMotors(leftDownArm.get(), leftUpperArm.get(), 900, -1000); }
  void RightHit() { armMotors(rightDownArm.get(), rightUpperArm.get(), 900, -1000); }
  void LeftPull() { armMotors(leftDownArm.get(), leftUpperArm.get(), -1000, 1000); }
  void RightPull() { armMotors(rightDownArm.get(), rightUpperArm.get(), -1000, 1000); }
  void PunchIt() { LeftHit(), RightHit(); }
  void PullIt() { RightPull(), LeftPull(); }
  void HaciYatmaz();
  void PunchArrived();
  pg::Routine SleepCD();

 private:
  void armMotors(pg::GameObject* lower, pg::GameObject* upper, float lowerSpeed, float upperSpeed);
  void setHinge(pg::GameObject* part, float speed);
  void showMouth(int index);
};

class LegGraundCheck : public pg::Behaviour, public pg::Contact2DHandler {
 public:
  PG_COMPONENT(LegGraundCheck)
  bool LeftOrLeg = false;
  void onCollisionEnter2D(const pg::Collision2D& c) override;
  void onCollisionExit2D(const pg::Collision2D& c) override;

 private:
  void setLeg(bool down);
};

// A zone that slows the ball "Top" from its second entry on, for a second at a time.
class areaEffector : public pg::Behaviour, public pg::Contact2DHandler {
 public:
  PG_COMPONENT(areaEffector)
  const pg::RoutineTable* routineTable() const override;
  bool rightEffect = false, leftEffect = false;
  pg::Ref<pg::GameObject> hitObjRight, hitObjLeft;
  bool rightFirstHit_inNewRound = false, leftFirstHit_inNewRound = false;
  void start() override;
  void onTriggerEnter2D(pg::Collider2D& other) override;
  pg::Routine effectPause(bool right);
};

// A kicker that throws the ball "Top" back up, then reloads for a second.
class shooterShoot : public pg::Behaviour, public pg::Contact2DHandler {
 public:
  PG_COMPONENT(shooterShoot)
  const pg::RoutineTable* routineTable() const override;
  pg::Color greenColor{1, 1, 1, 1}, redColor{1, 0, 0, 1};
  bool canShoot = false;
  void start() override;
  void onCollisionEnter2D(const pg::Collision2D& c) override;
  pg::Routine reload();

 private:
  void tint(pg::Color c);
};

}  // namespace game
