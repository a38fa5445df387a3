#pragma once
// The ragdoll player of one seat: thirteen rigid bodies on configurable joints.
// The root joint's drive keeps the body upright ("balanced") and turns it; the
// other joints hold a pose through their target rotations. Walking, turning,
// bot steering, jumps and the body's sounds all live on this one component.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class Rigidbody;
class ConfigurableJoint;
class AudioSource;
}  // namespace pg

namespace game {

struct Seat;
class GameController;
class PlayerOutOfBounds;
class StealController;
class HandContact;

// Spring, damper and maximum force of one angular joint drive.
struct RagdollDrive {
  float spring = 0;
  float damper = 0;
  float maxForce = pg::kInfinity;
};

// Indices of APR_Parts; other components address body parts by these.
namespace apr {
inline constexpr int Root = 0, Body = 1, Head = 2, UpperRightArm = 3, LowerRightArm = 4, UpperLeftArm = 5,
                     LowerLeftArm = 6, UpperRightLeg = 7, LowerRightLeg = 8, UpperLeftLeg = 9, LowerLeftLeg = 10,
                     RightFoot = 11, LeftFoot = 12, PartCount = 13;
}

class APRController : public pg::Behaviour {
 public:
  PG_COMPONENT(APRController)

  // --- seat identity and links (scene) -------------------------------------
  std::string thisPlayerColor;  // "Blue", "Red", "Green", "Yellow"
  pg::Ref<GameController> GC;
  pg::Ref<PlayerOutOfBounds> _outOffBounds;
  pg::Ref<StealController> stealController;
  pg::Ref<pg::GameObject> thisStealPlayerObj;
  pg::Ref<pg::GameObject> thisTankPlayerObject;
  pg::Ref<pg::GameObject> thisChickenPlayerObject;
  pg::Ref<pg::GameObject> thisCarPlayerObject;
  bool playerCarMode = false;
  pg::Ref<pg::GameObject> cam;  // the main camera object, taken at set-up
  pg::Ref<pg::AudioSource> SoundSource;
  pg::Ref<pg::GameObject> thisSunnedParticle;

  // --- body (scene) ----------------------------------------------------------
  std::array<pg::Ref<pg::GameObject>, apr::PartCount> APR_Parts;  // filled by PlayerSetup
  pg::Ref<pg::GameObject> Root, Body, Head, UpperRightArm, LowerRightArm, UpperLeftArm, LowerLeftArm,
      UpperRightLeg, LowerRightLeg, UpperLeftLeg, LowerLeftLeg, RightFoot, LeftFoot;
  pg::Ref<pg::Rigidbody> RightHand, LeftHand;
  pg::Ref<HandContact> GrabRight, GrabLeft;
  pg::Ref<pg::GameObject> COMP;

  // Drive presets, built by PlayerSetup.
  RagdollDrive BalanceOn, PoseOn, DriveOff;

  // Recorded joint targets (raw quaternions, as the joints hold them).
  pg::Quat BodyTarget{1, 0, 0, 0}, UpperRightArmTarget{1, 0, 0, 0}, LowerRightArmTarget{1, 0, 0, 0},
      UpperLeftArmTarget{1, 0, 0, 0}, LowerLeftArmTarget{1, 0, 0, 0}, UpperRightLegTarget{1, 0, 0, 0},
      LowerRightLegTarget{1, 0, 0, 0}, UpperLeftLegTarget{1, 0, 0, 0}, LowerLeftLegTarget{1, 0, 0, 0};

  // --- movement and balance tuning -------------------------------------------
  bool useControls = true;
  bool forwardIsCameraDirection = true;  // the seat players are built with false
  float moveSpeed = 10;
  float turnSpeed = 6;
  float jumpForce = 18;
  float balanceHeight = 2.5f;
  float balanceStrength = 5000;
  float limbStrength = 500;
  float StepDuration = 0.2f;
  float StepHeight = 1.7f;
  float FeetMountForce = 25;
  float punchForce = 15;
  bool autoGetUpWhenPossible = true;
  bool useStepPrediction = true;
  bool canPunch = true;

  // --- walk and balance state ---------------------------------------------------
  bool balanced = true;
  bool isRagdoll = false;
  bool ResetPose = false;
  bool WalkForward = false, WalkBackward = false, StepRight = false, StepLeft = false;
  bool Alert_Leg_Right = false, Alert_Leg_Left = false;
  bool isKeyDown = false, moveAxisUsed = false, jumpAxisUsed = false;
  bool reachLeftAxisUsed = false, reachRightAxisUsed = false;
  bool jumping = false, isJumping = false, inAir = false, isGrounded = false;
  bool jumpRequest = false;  // set by jumpPlayer, consumed by PlayerGetUpJumping
  float timer = 0, Step_R_timer = 0, Step_L_timer = 0;
  pg::Vec3 Direction{0, 0, 0};
  pg::Vec3 CenterOfMassPoint{0, 0, 0};
  std::string leftRight = "Horizontal";  // camera mode's input axis

  // --- life state ------------------------------------------------------------------
  bool isPlayerAlive = true;
  bool isRagdollStunned = false;
  bool canRespawnFlag = true;
  int respawnCount = 0;  // out-of-bounds respawns and resets to the seat's point, for the headless result

  // --- bot steering --------------------------------------------------------------
  bool botMode = false;
  bool botMode_234Players = false;
  bool botMode_234Players_Type3 = false;
  bool botMode_RunFlag = true;
  bool botMode_RotateFlag = true;
  bool bothHandUpperBotModeSetFlag = true;
  bool isAroundPlayer_CheckFlag = true;
  bool isAroundPlayer_CheckFlag2 = true;
  std::string ai_Statement = "Run";
  float minimumAroundTresold = 3;
  pg::Ref<pg::GameObject> thisPlayer_nextTarget;
  pg::Ref<pg::GameObject> thisPlayer_nextTargetChaser;
  pg::Ref<pg::GameObject> isAroundPlayer_ThisPlayer;
  pg::Vec2 lastDirectionsFor_AI_Player_2{0, 0}, lastDirectionsFor_AI_Player_3{0, 0},
      lastDirectionsFor_AI_Player_4{0, 0};

  // --- shadow and position marker ----------------------------------------------------
  pg::Ref<pg::GameObject> shadowProjector;
  pg::Vec3 shadowProjectorFollowVector{0, 0, 0};
  bool shadowFollowEnabled = false;
  pg::Ref<pg::GameObject> bluePlayer_Pos_Ref, redPlayer_Pos_Ref, greenPlayer_Pos_Ref, yellowPlayer_Pos_Ref;

  // --- punch, reach, hazards and emotes --------------------------------------------
  // canPunch2, canBodyBend, the reach flags and armBendFactorFrontBack are scene data.
  bool punchingRight = false, punchingLeft = false, canPunch2 = false;
  bool punchForLeftArm = false, punchForRightArm = false;
  std::string punchRight = "e", punchLeft = "q";  // held keyboard keys keep that arm in its strike pose
  bool reachLeftFlag = false, reachRightFlag = false;
  float armBendFactorFrontBack = 0, MouseYAxisArms = 0;
  // One-shot impact flags: a kind of hit acts while its flag is set (callers clear and re-arm them).
  bool ropeImpactFlag = true, slidingObjectImpactFlag = true, pendulumImpactFlag = true, giantBallImpactFlag = true,
       carDeadImpactFlag = true, playerDeadImpactFlag = true, boxingGloveImpactFlag = true,
       bulletHurtImpactFlag = true, playerCanGetFamageImpactFlag = true;
  std::vector<std::string> carCrashSounds;
  float lastButtonClickCarCrash = 0;
  float bodyBendLeftRightFactor = 0.45f, bodyBendLeftRightTime = 0.35f, tickleBendTimer = 0.055f;
  bool canTickle = true, canBodyBend = false;
  float bodyBendFactorFrontBack = 0, bodyBendFactorRightLeft = 0, bodyBendFactorRightLeftExtended = 0;

  // --- sounds: clips by name, volumes, pauses ------------------------------------------
  std::vector<std::string> throwSounds, shoowsSound, grabSound, painSounds, happySounds, heeyaSounds, contactSounds,
      hitCasualSounds, tickleSounds, walkieSound, laughSound, stunSound;
  std::string dizzySound, jumpPadSound;
  std::string getUpSound, respawnSound, deadHurtSound, bigBlownUpSound, destroyedSound, localScoreSound, scoreSound,
      scoreNegSound, scoreWistleSound;
  float stunSoundVolume = 1, throwSoundVolume = 1, shoowsSoundVolume = 1, walkieSoundVolume = 1,
        idleSoundVolume = 1, deadHurtSoundVolume = 1, jumpPadSoundVolume = 1, contactSoundVolume = 1;
  float grabSoundVolume = 0.85f;
  float destroyedSoundVolume = 0.75f, scoreSoundVolume = 0.75f, scoreWistleSoundVolume = 0.75f;
  float respawnSoundVolume = 0.5f, bigBlownUpSoundVolume = 0.5f, hitCasualSoundVolume = 0.5f,
        painSoundVolume = 0.5f;
  float localScoreSoundVolume = 0.25f, scoreNegSoundVolume = 0.25f, yeehaSoundVolume = 0.25f,
        happySoundVolume = 0.25f, tickleSoundVolume = 0.25f, laughSoundVolume = 0.25f;
  bool canContactSoundPlay = true, hitCasualSoundPlay = true, canHitCasualSoundPlay = true,
       walkieSoundPlayFlag = true;

  // --- engine handlers -------------------------------------------------------------------
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  const pg::RoutineTable* routineTable() const override;

  // --- set-up, body state ------------------------------------------------------------------
  void PlayerSetup();
  void ActivateRagdoll();
  void DeactivateRagdoll();

  // --- forwarders to the out-of-bounds service -------------------------------------------
  void teleportPlayer(float x, float y, float z);
  // A continuous force on the whole body for one physics step (the knock-backs).
  void addWholeBodyForce(pg::Vec3 force);
  void resetPlayer();
  void kinematePlayer();
  void unkinematePlayer();
  void hideThisPlayerInPartyMode();
  void localIndicatorDisable();

  // --- the seat's on-screen stick --------------------------------------------------------
  void disableThisJoystick();
  void enableThisJoystick();

  // --- one-button controls and the jump request --------------------------------------------
  void movePlayerButtonDown_234();
  void movePlayerButtonUp_234();
  void movePlayerButtonDown(std::string playerColor);
  void movePlayerButtonUp(std::string playerColor);
  void jumpPlayer();

  // --- walking, turning, ground ---------------------------------------------------------------
  void PlayerMovement();
  void Walking();
  void StepPrediction();
  void CenterOfMass();
  void ResetWalkCycle();
  void PlayerRotation();
  void stopisAroundPlayer_CheckFlagNum();
  // Both read one ground ray per frame (it cannot change between them).
  void GroundCheck(bool onGround);
  void GroundCheck_H(bool onGround);
  void PlayerGetUpJumping();
  void PlayerLanded();
  void ResetPlayerPose();
  static float AngleInRad(pg::Vec3 a, pg::Vec3 b);
  static float AngleInDeg(pg::Vec3 a, pg::Vec3 b);

  // --- punch and reach (APRController_Fight.cpp) ----------------------------------------------
  void PlayerPunch();
  void PlayerReach();
  void objectThrowingPhase(pg::GameObject* throwingObj);
  pg::Routine punchLoop();

  // --- knock-backs: pushes on the root, then a sound; callers test and clear the flags -----
  void PlayerForcedJump(float jumpForce);
  void PlayerForcedShooter(pg::Vec3 shootForce);
  void PlayerForcedSlidingObject(pg::Vec3 shootForce);
  void PlayerForcedPendulum(pg::Vec3 shootForce);
  void PlayerForcedBoxingGlove(pg::Vec3 shootForce);
  void PlayerForcedGiantBall(pg::Vec3 shootForce);
  void PlayerForcedBullet(pg::Vec3 shootForce);
  void PlayerForcedRoped(pg::Vec3 shootForce);
  void PlayerForcedCarHit(pg::Vec3 shootForce);
  void PlayJumpPadSound();
  void playerHitByBullet(pg::Vec3 contactTransform);
  void carHitObjectPlayCollider();
  pg::Routine slidingObjectImpactFlagNum();
  pg::Routine pendulumImpactFlagNum();
  pg::Routine giantBallFlagNum();
  pg::Routine boxingGloveFlagNum();
  pg::Routine carDeadImpactFlagNum();
  pg::Routine playerDeadImpactFlagNum();
  pg::Routine bulletHurtImpactFlagNum();
  pg::Routine playerCanGetFamageImpactFlagNum();
  pg::Routine ropeImpactFlagNum();

  // --- stun and death (APRController_Life.cpp) -------------------------------------------------
  void ragdollStunned(float stunTime);
  pg::Routine ragdollStunnedNum(float stunTime);
  void PlayerDead(std::string deadType);
  pg::Routine playerDeadCarDestroy(pg::GameObject* sourceCar);
  pg::Routine playerDeadPlayerDestroy();
  pg::Routine canRespawnFlagNum();

  // --- emotes (APRController_Emotes.cpp) -------------------------------------------------------
  pg::Routine bodyBenderNumerator();
  pg::Routine bodyBenderReadyStartNumerator();
  pg::Routine HappyNumeratorStarter();
  pg::Routine HappyNumeratorLoop();
  pg::Routine TickleNumeratorStarter();
  pg::Routine bodyTickleNumerator();

  // --- sounds ---------------------------------------------------------------------------------
  void playGrabSound();
  void playThrowSound();
  void playSwooshSound();
  void humiliateToEnemy();
  void playStunSound();
  void playPainSound();
  void playContactSound(bool isStunned);
  void playHitCasualSound();
  void playWalkSound(bool isLanding);
  void PlayHappySound();
  void PlayYeehaSound();
  void playTickleSound();
  void playGetUpSound();
  void PlayRespawnSound();
  void PlayDeadHurtSound();
  void PlayLocalScoreSound();
  void PlayScoreSound();
  void PlayScoreNegSound();
  void PlayScoreWistleSound();

  // --- timed routines ---------------------------------------------------------------------------
  pg::Routine playerInitializing();
  pg::Routine isAroundPlayer_CheckFlagNum();
  pg::Routine isAroundPlayer_CheckFlagNum2();
  pg::Routine bothLeftUpper_BotMode();
  pg::Routine playContactSoundResetNum();
  pg::Routine playHitCasualSoundResetNum();
  pg::Routine walkieSoundNum();
  pg::Routine painSoundsPlayNum();

  // The seat this ragdoll's object name selects, or null for any other name.
  const Seat* ownSeat() const;

 private:
  // Physics access, kept together so the rules above read in the game's words.
  pg::ConfigurableJoint* jointOf(int part) const;
  pg::Rigidbody* bodyOf(int part) const;
  // The joint and body of each part, found once per part object: the rules
  // above ask for them thousands of times a second.
  struct PartPhysics {
    pg::Ref<pg::GameObject> object;
    pg::Ref<pg::ConfigurableJoint> joint;
    pg::Ref<pg::Rigidbody> body;
  };
  template <class T>
  T* partComponent(int part, pg::Ref<T> PartPhysics::*slot) const;
  mutable std::array<PartPhysics, apr::PartCount> partPhysics_;
  pg::Quat jointTarget(int part) const;
  void setJointTarget(int part, pg::Quat target);
  pg::Vec3 rootVelocity() const;
  void setRootVelocity(pg::Vec3 v);
  void pushFootDown(int part, float impulse);
  float partMass(int part) const;
  void setAngularDrives(int part, const RagdollDrive& drive);
  void setLegDrives(const RagdollDrive& drive);
  void applyStickRule(const Seat& seat);
  void steerBot(const Seat& seat, float runDistance);
  bool groundRayHits() const;
  bool effectsMuted() const;
  void playOneShot(const std::string& clip, float volume);
  void vibrate(int milliseconds);
  const std::string* randomClip(const std::vector<std::string>& clips);
  void setStickEnabled(bool enabled);
  void startNamedRoutine(std::string_view name);
  // A bot in the Run state whose run target no one placed stands and waits.
  bool waitingForRunTarget();
  // Developer shortcuts; only with the developer setting on.
  bool devKeyDown(char key) const;
  bool devKeyUp(char key) const;
  float axisRaw(const std::string& axis) const;
  // Fight and life helpers (APRController_Fight.cpp, APRController_Life.cpp).
  void pushRoot(pg::Vec3 force, bool stunSound);
  pg::Routine armReturn(bool right);
  pg::Routine rearm(bool* flag, float seconds);
  void showDizzyMarker();
  // The seat's on-screen stick goes off (on) at a death (respawn): always for
  // Blue, for the other seats only when people play them.
  void applySeatStickRule(bool enabled);
  // The two respawns after a car death; a car given is shown again.
  pg::Routine respawnAfterDeath(float seconds, pg::Ref<pg::GameObject> car);
  void easeBend(float* value, float to, float duration);
  pg::Routine emoteLoop(float minWait, float maxWait, bool tickle);

  bool missingTargetLogged_ = false;
  // The dizzy marker of the running stun; it goes when that stun ends or restarts.
  pg::Ref<pg::GameObject> stunMarker_;
};

}  // namespace game
