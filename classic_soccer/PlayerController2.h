#pragma once
// A ragdoll player of the classic soccer game, on the player's main body
// ("BluePlayer1" keeper, "BluePlayer2" striker, "RedPlayer1", "RedPlayer2").
// One control: a press jumps and swings the kicking leg, a release brings the
// leg back. Each physics step a torque rights the body and its spin and speed
// along the pitch are capped. Side and role come from the object's name.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace pg {
class GameObject;
class Rigidbody;
class CharacterJoint;
}  // namespace pg

namespace game {

class PlayerController2 : public pg::Behaviour {
 public:
  PG_COMPONENT(PlayerController2)
  const pg::RoutineTable* routineTable() const override;

  std::vector<pg::Ref<pg::GameObject>> physicsParts_;
  std::vector<float> partsMassValue;
  float massMultiplier = 2;
  pg::Vec2 balanceUpLimits{0, 90};
  pg::Vec2 balanceDownLimits{270, 360};
  pg::Vec3 tekmeYemeFactor{0, 0, 0};
  pg::Vec3 transformPower{0, 0, 1};
  float playerGoalAuterForce = 1.06f;
  float vector3UpY = 1.16f;
  float balance_factor = -50;
  float ziplama_factor = 7600;
  float ziplama_factorGK_ = 8800;
  float balancePercentFactor = 10;
  float maxAngular = 1.4f;
  float maxVelocity = 8.2f;
  float legShootTime = 0.35f;
  float legReleaseTime = 0.35f;
  float kafaHeadShotTorq = 4000;
  float spammingBalanceForce = 1;
  bool isOnGroundCertainlyFlag = true;
  bool centerOffMassChange = true;
  bool partsMassChange = true;
  bool partsMassChange2 = true;
  bool partsMassChange3 = true;
  bool shadowFollowEnabled = false;
  bool jumpOnCD = false;
  bool leftArmOnGround = false, rightArmOnGround = false, spineOnGround = false, headOnGround = false,
       leftLegOnGround = false, rightLegOnGround = false;
  bool balanceToBalance = true;
  bool balanceToBalance2 = true;
  bool balanceToBalance3 = true;
  bool balanceToBalance4 = true;
  bool shootForceEnableFlag = true;
  bool isShootingNow = false;
  bool isStunnedKafaPunch = false;
  bool kickSoundEnableFlag = true;
  bool kickFriendSoundEnableFlag = true;
  bool oneYatik = false, arkayaYatik = false;
  pg::Ref<pg::GameObject> shooterLeg;
  pg::Ref<pg::GameObject> shadowProjector;
  pg::Vec3 shadowProjectorFollowVector{0, 0, 0};
  pg::Vec3 centerOffMass_{0, 0, 0};
  pg::Ref<pg::Rigidbody> r;
  pg::TweenHandle legShootTween1, legShootTween2, legReleaseTween1, legReleaseTween2;
  bool FriendlyFireTekme = true;
  pg::Ref<pg::GameObject> Top_;
  float isSpammingTime1 = 0, isSpammingTime2 = 0;
  bool isSpammingTurn1 = true;
  bool isSpammingTurn2 = false;
  bool isSpamControlStarted = false;
  bool isSpamming = false;
  float maxAng = 70;
  float tekmeTorque = 1000;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

  void KickHold();
  void KickRelease();
  void resetPlayerPhysicsValues();
  void freezePlayer();
  void unfreezePlayer();
  void yikilFunc();
  void shootForceFuncChanger();
  void tekmeYedi(pg::Vec3 force, float percent, int Direction);
  void shootSoundFuncChanger();
  void shootFriendSoundFuncChanger();
  void balanceFlagFuncChanger();
  void balanceToKickFuncChanger();
  void groundController();
  void LegMethodShoot1(float deger);
  void LegMethodShoot2(float deger);
  void LegMethodRelease1(float deger) { LegMethodShoot1(deger); }
  void LegMethodRelease2(float deger) { LegMethodShoot2(deger); }

  // The body's rotation about x in degrees, in [0, 360).
  float pitch() const;
  // 1 keeper, 2 striker, 0 for a name that is none of the four.
  int role() const;
  // +1 blue, -1 red, 0 for any other name.
  int side() const;
  pg::CharacterJoint* legJoint() const;

  // The jump force of a press (none when the player mashes beside a low ball
  // ahead of him): u is his up direction, p his position, b the ball's.
  struct JumpSituation {
    int role, side;
    pg::Vec3 u, p, b;
    bool mashing;
  };
  std::optional<pg::Vec3> jumpForce(const JumpSituation& j) const;

 private:
  pg::Routine jumpCoolDown();
  pg::Routine knockDown();
  pg::Routine closeFlag(bool& flag, float seconds);
  void pressRate();
  void jump();
  void swingLeg();
  void stopLegTweens();
  void addBalanceTorques(float gain);
  void eachBody(bool kinematic);
  // Rest poses of the parts under the main body, put back at each reset.
  std::vector<std::pair<pg::Vec3, pg::Quat>> restPoses_;
};

}  // namespace game
