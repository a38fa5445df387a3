/*
 * Runs one ragdoll player, whether a person or a bot steers it. awake() caches the body parts, the
 * drive strengths and the rest pose, and everything later reads them, so it must run first. Each
 * frame update() turns stored stick values or the bot's state into root velocity and walk flags,
 * then tests the ground. Each physics step fixedUpdate() turns those flags into joint targets,
 * root rotation and jumps. Stick input arrives through preferences, and bots write their direction
 * to the same keys, so both share one turning rule. Timed routines, started by name, open and
 * close the flags that pace chases and sounds.
 */
#include "ragdoll/APRController.h"

#include <cmath>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/HandContact.h"
#include "ragdoll/PlayerOutOfBounds.h"
#include "ragdoll/TamskJoystick.h"

namespace game {

namespace {
constexpr std::string_view kPartyBoard = maps::Party;
constexpr int kCombatSlot = slotOf(maps::Combat);
constexpr int kPushCarsSlot = slotOf(maps::PushCars);

// The parts whose drives switch between limp and balanced (the torso keeps its own).
constexpr std::array<int, 7> kLimbParts{apr::Head, apr::UpperRightLeg, apr::LowerRightLeg, apr::UpperLeftLeg,
                                        apr::LowerLeftLeg, apr::RightFoot, apr::LeftFoot};
// Legs alone, without head or arms: PlayerMovement() stiffens these when a limp player starts to
// walk and loosens them again on release.
constexpr std::array<int, 6> kLegParts{apr::UpperRightLeg, apr::LowerRightLeg, apr::UpperLeftLeg,
                                       apr::LowerLeftLeg, apr::RightFoot, apr::LeftFoot};

// Chase candidates by draw 0, 1, 2 for the bot seats (Blue is never a bot).
struct ChaseRow {
  SeatColor seat;
  std::array<SeatColor, 3> candidates;
};
// No row lists its own seat, so a bot cannot pick itself. Each row must hold as many entries as
// the draw in steerBot() has outcomes, which is three.
constexpr std::array<ChaseRow, 3> kChaseCandidates{{
    {SeatColor::Red, {SeatColor::Blue, SeatColor::Green, SeatColor::Yellow}},
    {SeatColor::Green, {SeatColor::Blue, SeatColor::Red, SeatColor::Yellow}},
    {SeatColor::Yellow, {SeatColor::Blue, SeatColor::Green, SeatColor::Red}},
}};

APRController* playerOf(const GameController& gc, SeatColor c) { return gc.ragdoll(seat(c)); }
}  // namespace

// Maps names to methods for startCoroutine(), stopCoroutine() and the scene's controls. A string
// here must match the one used at the call, so renaming a method means changing both. The table is
// static: it is built on the first call and shared by all instances.
const pg::RoutineTable* APRController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("playerInitializing", &APRController::playerInitializing),
      pg::entry("isAroundPlayer_CheckFlagNum", &APRController::isAroundPlayer_CheckFlagNum),
      pg::entry("isAroundPlayer_CheckFlagNum2", &APRController::isAroundPlayer_CheckFlagNum2),
      pg::entry("bothLeftUpper_BotMode", &APRController::bothLeftUpper_BotMode),
      pg::entry("playContactSoundResetNum", &APRController::playContactSoundResetNum),
      pg::entry("playHitCasualSoundResetNum", &APRController::playHitCasualSoundResetNum),
      pg::entry("walkieSoundNum", &APRController::walkieSoundNum),
      pg::entry("painSoundsPlayNum", &APRController::painSoundsPlayNum),
      pg::entry("punchLoop", &APRController::punchLoop),
      pg::entry("slidingObjectImpactFlagNum", &APRController::slidingObjectImpactFlagNum),
      pg::entry("pendulumImpactFlagNum", &APRController::pendulumImpactFlagNum),
      pg::entry("giantBallFlagNum", &APRController::giantBallFlagNum),
      pg::entry("boxingGloveFlagNum", &APRController::boxingGloveFlagNum),
      pg::entry("carDeadImpactFlagNum", &APRController::carDeadImpactFlagNum),
      pg::entry("playerDeadImpactFlagNum", &APRController::playerDeadImpactFlagNum),
      pg::entry("bulletHurtImpactFlagNum", &APRController::bulletHurtImpactFlagNum),
      pg::entry("playerCanGetFamageImpactFlagNum", &APRController::playerCanGetFamageImpactFlagNum),
      pg::entry("ropeImpactFlagNum", &APRController::ropeImpactFlagNum),
      pg::entry("ragdollStunnedNum", &APRController::ragdollStunnedNum),
      pg::entry("playerDeadCarDestroy", &APRController::playerDeadCarDestroy),
      pg::entry("playerDeadPlayerDestroy", &APRController::playerDeadPlayerDestroy),
      pg::entry("canRespawnFlagNum", &APRController::canRespawnFlagNum),
      pg::entry("bodyBenderNumerator", &APRController::bodyBenderNumerator),
      pg::entry("bodyBenderReadyStartNumerator", &APRController::bodyBenderReadyStartNumerator),
      pg::entry("HappyNumeratorStarter", &APRController::HappyNumeratorStarter),
      pg::entry("HappyNumeratorLoop", &APRController::HappyNumeratorLoop),
      pg::entry("TickleNumeratorStarter", &APRController::TickleNumeratorStarter),
      pg::entry("bodyTickleNumerator", &APRController::bodyTickleNumerator),
      // Methods the scene's controls call by name.
      pg::entry("movePlayerButtonDown_234", &APRController::movePlayerButtonDown_234),
      pg::entry("movePlayerButtonUp_234", &APRController::movePlayerButtonUp_234),
      pg::entry("movePlayerButtonDown", &APRController::movePlayerButtonDown),
      pg::entry("movePlayerButtonUp", &APRController::movePlayerButtonUp),
      pg::entry("jumpPlayer", &APRController::jumpPlayer),
      pg::entry("ActivateRagdoll", &APRController::ActivateRagdoll),
      pg::entry("DeactivateRagdoll", &APRController::DeactivateRagdoll),
  };
  return &table;
}

// Finds the seat by the object's name, not by thisPlayerColor, which other methods use through
// seatByName(). The two must agree for one player. An object with any other name gets null, and
// the callers then skip their seat work.
const Seat* APRController::ownSeat() const {
  for (auto& s : seats())
    if (gameObject().name == s.playerObjectName()) return &s;
  return nullptr;
}

void APRController::startNamedRoutine(std::string_view name) { startCoroutine(name); }

// --- creation and start ------------------------------------------------------------

void APRController::awake() {
  const int slot = scene().buildIndex();
  // Only slots past this one look up the out-of-bounds service. Teleport, reset and the kinematic
  // switches depend on the pointer found here.
  if (slot > kLastOnePersonSlot) {
    auto* oob = scene().find("OutOffBounds");
    _outOffBounds = oob ? oob->getComponent<PlayerOutOfBounds>() : nullptr;
    if (!_outOffBounds) pg::logLine(gameObject().name, ": no \"OutOffBounds\" with PlayerOutOfBounds in this scene");
  }
  // The flag doubles as a "not set up yet" mark: it is set below even when the shadow child is
  // missing, and update() then skips the shadow because shadowProjector is empty.
  if (!shadowFollowEnabled) {
    if (const Seat* seat = ownSeat()) {
      auto* t = transform().find(std::string(seat->lower) + "PlayerShadow");
      if (t) {
        shadowProjector = &t->gameObject();
        // Detached from the player so that the body's turning and tumbling no longer carry the
        // shadow along; from here on update() places it each frame.
        t->setParent(nullptr, true);
      } else {
        pg::logLine(gameObject().name, ": shadow child \"", seat->lower, "PlayerShadow\" missing");
      }
      // Clears the one-button press, since a 1 left in preferences would set the player walking
      // with no finger down.
      prefs().setInt(seat->joystickKey("isPressed_Type3"), 0);
    }
    shadowFollowEnabled = true;
  }
  PlayerSetup();
  const bool party = scene().name() == kPartyBoard;
  // The menu and the party board get no punching or body-bending routines, and combat leaves out
  // bodyBenderNumerator alone. isAroundPlayer_CheckFlagNum2 restarts itself, so this one start
  // keeps it going.
  if (slot != kMenuSlot && !party) {
    startNamedRoutine("punchLoop");
    if (slot != kCombatSlot) startNamedRoutine("bodyBenderNumerator");
    startNamedRoutine("bodyBenderReadyStartNumerator");
    startNamedRoutine("HappyNumeratorStarter");
    startNamedRoutine("isAroundPlayer_CheckFlagNum2");
  }
  if (!party) startNamedRoutine("TickleNumeratorStarter");
  if (slot != kMenuSlot) {
    bluePlayer_Pos_Ref = scene().find("bluePlayer_Pos_Ref");
    redPlayer_Pos_Ref = scene().find("redPlayer_Pos_Ref");
    greenPlayer_Pos_Ref = scene().find("greenPlayer_Pos_Ref");
    yellowPlayer_Pos_Ref = scene().find("yellowPlayer_Pos_Ref");
  }
  isGrounded = false;
  lastDirectionsFor_AI_Player_2 = lastDirectionsFor_AI_Player_3 = lastDirectionsFor_AI_Player_4 = {0, 0};
}

void APRController::PlayerSetup() {
  if (auto* c = scene().findWithTag("MainCamera")) cam = c;
  // Each drive is spring, damper and maximum force. With no damping and unlimited force, the
  // spring value alone decides how stiff a joint is.
  BalanceOn = {balanceStrength, 0, pg::kInfinity};
  PoseOn = {limbStrength, 0, pg::kInfinity};
  // Limp is not quite free: a weak spring of 25 still pulls each joint towards its target.
  DriveOff = {25, 0, pg::kInfinity};
  // The order must follow the apr part indices, because the rest of the class looks parts up by
  // number.
  APR_Parts = {Root, Body, Head, UpperRightArm, LowerRightArm, UpperLeftArm, LowerLeftArm,
               UpperRightLeg, LowerRightLeg, UpperLeftLeg, LowerLeftLeg, RightFoot, LeftFoot};
  for (int i = 0; i < apr::PartCount; ++i)
    if (!APR_Parts[i]) pg::logLine(gameObject().name, ": body part ", i, " is missing");
  // Captures the rest pose from the joints as they stand now. ResetPlayerPose() returns the body
  // and arms to it and Walking() eases the legs back to it, so this must run before anything moves
  // the targets.
  BodyTarget = jointTarget(apr::Body);
  UpperRightArmTarget = jointTarget(apr::UpperRightArm);
  LowerRightArmTarget = jointTarget(apr::LowerRightArm);
  UpperLeftArmTarget = jointTarget(apr::UpperLeftArm);
  LowerLeftArmTarget = jointTarget(apr::LowerLeftArm);
  UpperRightLegTarget = jointTarget(apr::UpperRightLeg);
  LowerRightLegTarget = jointTarget(apr::LowerRightLeg);
  UpperLeftLegTarget = jointTarget(apr::UpperLeftLeg);
  LowerLeftLegTarget = jointTarget(apr::LowerLeftLeg);
}

void APRController::start() {
  if (scene().name() == kPartyBoard) disableThisJoystick();
  // The figure's own sounds are made while the map loads, not at their first hit.
  auto& library = engine().service<pg::AudioLibrary>();
  for (const auto* clips : {&throwSounds, &shoowsSound, &grabSound, &painSounds, &happySounds, &heeyaSounds,
                            &contactSounds, &hitCasualSounds, &tickleSounds, &walkieSound, &laughSound, &stunSound})
    library.warm(*clips);
  startCoroutine("playerInitializing");
}

// Started once from start() and resumed at the end of the frame. It lowers moveSpeed and halves
// volumes in place, so running it a second time would apply both again.
pg::Routine APRController::playerInitializing() {
  co_await pg::endOfFrame();
  const int slot = scene().buildIndex();
  if (scene().name() == kPartyBoard) moveSpeed -= 2;
  const Seat* colourSeat = seatByName(thisPlayerColor);
  // Seat indices start at 1, so in a one-player game every seat after the first counts as a bot.
  const bool botSeat = prefs().getInt("playerCount") == 1 && colourSeat && colourSeat->index > 1;
  // The steal object hangs under the player's own root in most maps, but under the player's car in
  // the push-cars map, hence the separate lookup further down.
  if (slot > kLastOnePersonSlot && slot != kPushCarsSlot && colourSeat) {
    const std::string stealName = "Steal_" + std::to_string(colourSeat->index);
    auto* rootT = transform().find("Onesie/Armature/APR_Root");
    auto* stealT = rootT ? rootT->find(stealName) : nullptr;
    thisStealPlayerObj = stealT ? &stealT->gameObject() : nullptr;
    if (!stealT) pg::logLine(gameObject().name, ": no \"", stealName, "\" under Onesie/Armature/APR_Root");
    if (stealT && botSeat)
      if (auto* icon = stealT->find("SI_ArrowIcon")) icon->gameObject().setActive(false);
  }
  if (slot == kPushCarsSlot && colourSeat) {
    auto* car = scene().find("Car_" + std::string(colourSeat->name));
    auto* stealT = car ? car->transform().find("Steal_" + std::to_string(colourSeat->index)) : nullptr;
    thisStealPlayerObj = stealT ? &stealT->gameObject() : nullptr;
    if (!stealT) pg::logLine(gameObject().name, ": no car Steal object for ", colourSeat->name);
    if (car && botSeat)
      if (auto* icon = car->transform().find("SI_ArrowIcon")) icon->gameObject().setActive(false);
  }
  // In a one-player game the seats other than Blue play at half volume, so a volume of 0.8 becomes
  // 0.4 and the bots do not drown out the person playing.
  if (gameObject().name != seat(SeatColor::Blue).playerObjectName() && slot != kMenuSlot) {
    if (!GC) {
      pg::logLine(gameObject().name, ": no match controller; sound volumes left as set");
    } else if (GC->playerCount == 1) {
      pg::logLine("1 Player Mode - Sounds Reduced");
      for (float* v : {&stunSoundVolume, &throwSoundVolume, &shoowsSoundVolume, &grabSoundVolume,
                       &walkieSoundVolume, &idleSoundVolume, &yeehaSoundVolume, &happySoundVolume,
                       &jumpPadSoundVolume, &contactSoundVolume, &tickleSoundVolume, &painSoundVolume,
                       &laughSoundVolume, &respawnSoundVolume})
        *v *= 0.5f;
    }
  }
}

// --- per frame and per physics step ------------------------------------------------------

void APRController::update() {
  const Seat* seat = ownSeat();
  const bool dev = engine().devKeys();
  if (dev && seat && seat->color == SeatColor::Blue && devKeyDown('T')) teleportPlayer(200, 25, 50);
  if (shadowFollowEnabled && shadowProjector && Root) {
    const pg::Vec3 p = Root->transform().position();
    const pg::Vec3 f = shadowProjectorFollowVector;
    // The shadow slides diagonally as the player rises, while its height stays fixed at f.y. With
    // f.x and f.z at 0, a player at x 5, height 2, z 3 has its shadow at x 3, z 1.
    shadowProjector->transform().setPosition({p.x - p.y - f.x, f.y, p.z - p.y - f.z});
  }
  if (seat && Root) {
    // The order must match the seat indices, which start at 1: index 1 takes the first marker,
    // index 4 the last. The menu scene never looks the markers up, so an empty one is skipped.
    pg::Ref<pg::GameObject>* marker[] = {&bluePlayer_Pos_Ref, &redPlayer_Pos_Ref, &greenPlayer_Pos_Ref,
                                         &yellowPlayer_Pos_Ref};
    if (auto* m = marker[seat->index - 1]->get()) m->transform().setPosition(Root->transform().position());
  }
  if (useControls) {
    if (isGrounded && !isRagdollStunned) PlayerMovement();
    if (dev && seat && seat->color == SeatColor::Red) {
      if (devKeyDown('G')) ActivateRagdoll();
      if (devKeyUp('G')) DeactivateRagdoll();
    }
    // A stunned or airborne player does not punch; a wound-up arm waits.
    if (canPunch && isGrounded && !isRagdollStunned) PlayerPunch();
    PlayerReach();
  }
  // StepPrediction() reads the COMP marker where the last CenterOfMass() call left it, at the end
  // of the previous frame.
  if (balanced && useStepPrediction) {
    StepPrediction();
    CenterOfMass();
  }
  // Without step prediction nothing else calls ResetWalkCycle(), so the step state is cleared here
  // once walking stops. Otherwise the next walk would not choose its first foot afresh.
  if (!useStepPrediction && !WalkForward && !WalkBackward) {
    Step_R_timer = Step_L_timer = 0;
    StepRight = StepLeft = Alert_Leg_Right = Alert_Leg_Left = false;
  }
  // One ray serves both checks. GroundCheck() decides whether the body is balanced,
  // GroundCheck_H() whether it may walk and punch.
  const bool onGround = groundRayHits();
  GroundCheck(onGround);
  GroundCheck_H(onGround);
  CenterOfMass();
}

void APRController::fixedUpdate() {
  // Runs even with useControls off, because step prediction can set the walk flags without any
  // input and the legs must still follow.
  Walking();
  if (useControls) {
    PlayerRotation();
    ResetPlayerPose();
    PlayerGetUpJumping();
  }
}

// --- limp and balanced ----------------------------------------------------------------------

// A limp body's limbs are light parts hanging free; thrown, or kicked by a
// running body, the world's iterations do not carry the jerk through them,
// so while limp its island is solved as often as a grab's.
constexpr int kLimpSolverIterations = 40;
// Needs the drives that PlayerSetup() fills in. It switches the flags and the joint strengths
// together; GroundCheck() by contrast changes only the balanced flag and leaves the drives alone.
void APRController::ActivateRagdoll() {
  isRagdoll = true;
  balanced = false;
  if (auto* j = jointOf(apr::Root)) j->solverIterations = kLimpSolverIterations;
  setAngularDrives(apr::Root, DriveOff);
  for (int p : kLimbParts) setAngularDrives(p, DriveOff);
  // An arm that is reaching keeps its present strength, so a player going limp does not lose the
  // use of that arm. The same test guards DeactivateRagdoll().
  if (!reachRightAxisUsed) {
    setAngularDrives(apr::UpperRightArm, DriveOff);
    setAngularDrives(apr::LowerRightArm, DriveOff);
  }
  if (!reachLeftAxisUsed) {
    setAngularDrives(apr::UpperLeftArm, DriveOff);
    setAngularDrives(apr::LowerLeftArm, DriveOff);
  }
}

void APRController::DeactivateRagdoll() {
  isRagdoll = false;
  balanced = true;
  // Drops the raised solver count that ActivateRagdoll() set, so a balanced body no longer pays
  // for it.
  if (auto* j = jointOf(apr::Root)) j->solverIterations = 0;
  setAngularDrives(apr::Root, BalanceOn);
  for (int p : kLimbParts) setAngularDrives(p, PoseOn);
  if (!reachRightAxisUsed) {
    setAngularDrives(apr::UpperRightArm, PoseOn);
    setAngularDrives(apr::LowerRightArm, PoseOn);
  }
  if (!reachLeftAxisUsed) {
    setAngularDrives(apr::UpperLeftArm, PoseOn);
    setAngularDrives(apr::LowerLeftArm, PoseOn);
  }
  // Only a request: ResetPlayerPose() carries it out in a later physics step, once no jump is
  // being driven and useControls is on.
  ResetPose = true;
}

void APRController::setLegDrives(const RagdollDrive& drive) {
  for (int p : kLegParts) setAngularDrives(p, drive);
}

// --- forwarders --------------------------------------------------------------------------------

void APRController::teleportPlayer(float x, float y, float z) {
  // This and the three methods below pass the call on for thisPlayerColor. In a scene where
  // awake() found no service they log and do nothing.
  if (!_outOffBounds) {
    pg::logLine(gameObject().name, ": teleport without an out-of-bounds service");
    return;
  }
  _outOffBounds->teleportPlayer(x, y, z, thisPlayerColor, false);
}

void APRController::resetPlayer() {
  if (!_outOffBounds) {
    pg::logLine(gameObject().name, ": reset without an out-of-bounds service");
    return;
  }
  _outOffBounds->resetPlayer(thisPlayerColor, false);
}

void APRController::kinematePlayer() {
  if (!_outOffBounds) {
    pg::logLine(gameObject().name, ": kinematic switch without an out-of-bounds service");
    return;
  }
  _outOffBounds->kinematePlayer(thisPlayerColor);
}

void APRController::unkinematePlayer() {
  if (!_outOffBounds) {
    pg::logLine(gameObject().name, ": kinematic switch without an out-of-bounds service");
    return;
  }
  _outOffBounds->unkinematePlayer(thisPlayerColor);
}

void APRController::hideThisPlayerInPartyMode() {
  // An object whose name belongs to no seat stays visible.
  if (ownSeat()) gameObject().setActive(false);
}

void APRController::localIndicatorDisable() {
  if (!thisStealPlayerObj) return;
  if (auto* icon = thisStealPlayerObj->transform().find("SI_ArrowIcon")) icon->gameObject().setActive(false);
}

void APRController::disableThisJoystick() { setStickEnabled(false); }
void APRController::enableThisJoystick() { setStickEnabled(true); }

void APRController::setStickEnabled(bool enabled) {
  const Seat* seat = ownSeat();
  if (!seat) return;
  // A switched-off stick is inactive, so the search must include inactive objects or the stick
  // could never be switched on again.
  auto* stick = scene().findIncludingInactive(seat->joystickObjectName());
  if (!stick) {
    pg::logLine(gameObject().name, ": no \"", seat->joystickObjectName(), "\" to switch");
    return;
  }
  TamskJoystick::setStickShown(*stick, enabled);
}

// --- one-button controls ------------------------------------------------------------------------

void APRController::movePlayerButtonDown_234() {
  // PlayerMovement() reads this key in place of the ordinary stick key when
  // botMode_234Players_Type3 is set. The value stays 1 until the matching button-up call clears
  // it.
  if (const Seat* s = seatByName(thisPlayerColor)) prefs().setInt(s->joystickKey("isPressed_Type3"), 1);
  if (GC) GC->clickTutorialDone(thisPlayerColor);
}

void APRController::movePlayerButtonUp_234() {
  if (const Seat* s = seatByName(thisPlayerColor)) prefs().setInt(s->joystickKey("isPressed_Type3"), 0);
}

void APRController::movePlayerButtonDown(std::string playerColor) {
  // Stores the press for the seat named by the caller, which need not be this player's. An unknown
  // colour stores nothing.
  if (const Seat* s = seatByName(playerColor)) {
    prefs().setInt(s->joystickKey("isPressed_Type3"), 1);
    if (s->color == SeatColor::Blue) pg::logLine("hmm");
  }
  if (GC) GC->clickTutorialDone(thisPlayerColor);
}

void APRController::movePlayerButtonUp(std::string playerColor) {
  if (const Seat* s = seatByName(playerColor)) prefs().setInt(s->joystickKey("isPressed_Type3"), 0);
}

void APRController::jumpPlayer() {
  // Held until the next PlayerGetUpJumping() consumes it, so a press that falls between two
  // physics steps is not lost.
  jumpRequest = true;
  pg::logLine("eyyor");
}

// --- walking ----------------------------------------------------------------------------------------

void APRController::PlayerMovement() {
  if (forwardIsCameraDirection) {
    if (!Root) return;
    const float h = axisRaw(leftRight);
    const float k = static_cast<float>(prefs().getInt("joystickBlue_isPressed"));
    Direction = Root->transform().rotation() * pg::Vec3(h, 0, k);
    Direction.y = 0;
    const pg::Vec3 v = rootVelocity();
    // Moves the velocity 80% of the way to the wanted one on each call. From rest towards 5 it
    // becomes 4, then 4.8. The vertical part cancels out, so falling is not disturbed.
    setRootVelocity(v + 0.8f * (Direction * moveSpeed + pg::Vec3(0, v.y, 0) - v));
    return;
  }
  if (isRagdollStunned || !isPlayerAlive) return;
  const Seat* seat = ownSeat();
  if (!seat) return;
  // Blue always follows its stick. Another seat with both bot flags set does not move here at all,
  // with exactly one set it runs as a bot, and with neither it follows its stick.
  bool inputRule = true;
  if (seat->color != SeatColor::Blue) {
    if (botMode && botMode_234Players) return;
    inputRule = !botMode && !botMode_234Players;
  }
  // moveAxisUsed latches the start, so a held stick sets the flags and leg drives once instead of
  // every frame. The latch opens again on release.
  auto startForward = [&] {
    if (WalkForward || moveAxisUsed) return;
    WalkForward = true;
    WalkBackward = false;
    isKeyDown = moveAxisUsed = true;
    if (isRagdoll) setLegDrives(PoseOn);
  };
  // Replaces the horizontal velocity outright but keeps the vertical one, so running does not
  // cancel gravity.
  auto forwardVelocity = [&](float speed) {
    if (!Root) return;
    const pg::Vec3 f = Root->transform().forward() * speed;
    setRootVelocity({f.x, rootVelocity().y, f.z});
  };
  if (!inputRule) {
    // A bot waiting for a run target stops being pushed, but walk flags already set are left as
    // they are.
    if (!botMode_RunFlag || waitingForRunTarget()) return;
    forwardVelocity(moveSpeed);
    startForward();
    return;
  }
  const int k = prefs().getInt(seat->joystickKey(botMode_234Players_Type3 ? "isPressed_Type3" : "isPressed"));
  const int r = prefs().getInt(seat->lowerKey("PlayerReleaseWalk"));
  // The stored value is also the direction: 1 drives forward at moveSpeed, -1 backward at the same
  // speed, and 0 leaves the velocity alone. With 0 and the release-walk key at 1, the legs walk
  // but no speed is set.
  if (k != 0) forwardVelocity(moveSpeed * static_cast<float>(k));
  if (k > 0 || r == 1) {
    startForward();
  } else if (k < 0) {
    if (!WalkBackward && !moveAxisUsed) {
      WalkBackward = true;
      WalkForward = false;
      isKeyDown = moveAxisUsed = true;
      if (isRagdoll) setLegDrives(PoseOn);
    }
  } else if (WalkForward || (WalkBackward && moveAxisUsed)) {
    // Ends a walk on release. A backward walk that step prediction began has moveAxisUsed false,
    // so it is not cancelled here.
    WalkForward = WalkBackward = isKeyDown = moveAxisUsed = false;
    if (isRagdoll) setLegDrives(DriveOff);
  }
}

void APRController::Walking() {
  // In the air the leg targets stay as they were until PlayerLanded() clears inAir.
  if (inAir || !isPlayerAlive) return;
  if (!RightFoot || !LeftFoot) return;
  const float dt = time().fixedDeltaTime();
  auto rightZ = [&] { return RightFoot->transform().position().z; };
  auto leftZ = [&] { return LeftFoot->transform().position().z; };
  if (WalkForward) {
    // The trailing foot, judged by world z, steps first: with the right foot at 1.0 and the left
    // at 1.4, the right one goes. Both alert flags then block a second choice until the walk cycle
    // is reset; from there stepLeg() alternates the legs. Feet exactly level start no step.
    if (rightZ() < leftZ() && !StepLeft && !Alert_Leg_Right) StepRight = Alert_Leg_Right = Alert_Leg_Left = true;
    if (rightZ() > leftZ() && !StepRight && !Alert_Leg_Left) StepLeft = Alert_Leg_Right = Alert_Leg_Left = true;
  }
  if (WalkBackward) {
    // Walking backward reverses the test, so the foot with the larger z steps first.
    if (rightZ() > leftZ() && !StepLeft && !Alert_Leg_Right) StepRight = Alert_Leg_Right = Alert_Leg_Left = true;
    if (rightZ() < leftZ() && !StepRight && !Alert_Leg_Left) StepLeft = Alert_Leg_Right = Alert_Leg_Left = true;
  }
  // Force times step length gives an impulse, so the total push per second does not depend on the
  // physics rate.
  const float push = FeetMountForce * dt;
  // Adds to the raw x component without normalising, once per physics step, so a bend grows for as
  // long as the step lasts.
  auto addX = [&](int part, float dx) {
    pg::Quat q = jointTarget(part);
    q.x += dx;
    setJointTarget(part, q);
  };
  // Covers a share of the remaining way on each call. With a step of 0.02 s, a factor of 8 * dt
  // closes 16% of the gap.
  auto ease = [&](int part, const pg::Quat& rest, float factor) {
    setJointTarget(part, pg::nlerp(jointTarget(part), rest, factor));
  };
  // One leg's step: the stepping thigh lifts, its knee bends and the other thigh swings back.
  auto stepLeg = [&](bool& stepping, bool& other, float& stepTimer, int upper, int lower, int otherUpper, int foot) {
    stepTimer += dt;
    pushFootDown(foot, push);
    // With StepHeight 1, each physics step adds 0.09 to the stepping thigh, -0.18 to its knee and
    // -0.06 to the other thigh. Walking backward adds 0, -0.14 and 0.01.
    if (WalkForward) {
      addX(upper, 0.09f * StepHeight);
      addX(lower, 2 * (-0.09f * StepHeight));
      addX(otherUpper, 0.5f * (-0.12f * StepHeight));
    }
    if (WalkBackward) {
      addX(upper, -0.0f * StepHeight);
      addX(lower, 2 * (-0.07f * StepHeight));
      addX(otherUpper, 0.5f * (0.02f * StepHeight));
    }
    // Hands over to the other leg after StepDuration. If walking has ended meanwhile, neither leg
    // steps and both ease back to rest.
    if (stepTimer > StepDuration) {
      stepTimer = 0;
      stepping = false;
      if (WalkForward || WalkBackward) other = true;
    }
  };
  if (StepRight) {
    stepLeg(StepRight, StepLeft, Step_R_timer, apr::UpperRightLeg, apr::LowerRightLeg, apr::UpperLeftLeg,
            apr::RightFoot);
  } else {
    ease(apr::UpperRightLeg, UpperRightLegTarget, 8 * dt);
    ease(apr::LowerRightLeg, LowerRightLegTarget, 17 * dt);
    pushFootDown(apr::RightFoot, push);
    pushFootDown(apr::LeftFoot, push);
  }
  // A handover from the right leg above is taken up within this same physics step; one from left
  // to right waits for the next.
  if (StepLeft) {
    stepLeg(StepLeft, StepRight, Step_L_timer, apr::UpperLeftLeg, apr::LowerLeftLeg, apr::UpperRightLeg,
            apr::LeftFoot);
  } else {
    ease(apr::UpperLeftLeg, UpperLeftLegTarget, 7 * dt);
    ease(apr::LowerLeftLeg, LowerLeftLegTarget, 18 * dt);
    // When neither leg steps, both else branches run and each foot is pushed down twice, which
    // plants a standing body more firmly.
    pushFootDown(apr::RightFoot, push);
    pushFootDown(apr::LeftFoot, push);
  }
}

void APRController::StepPrediction() {
  // Looks at the walk flags from before this frame's prediction, so a walk that has ended is
  // cleared before a new one can begin.
  if (!WalkForward && !WalkBackward) ResetWalkCycle();
  if (!COMP || !RightFoot || !LeftFoot) return;
  const float c = COMP->transform().position().z;
  const float r = RightFoot->transform().position().z;
  const float l = LeftFoot->transform().position().z;
  // Walks towards the side the body leans to. With the feet at z 1.0 and 1.4, a centre of mass at
  // 1.6 starts walking forward and one at 0.8 backward. At 1.2 it stands over the feet and both
  // flags clear, unless isKeyDown shows that the controls asked for the walk.
  if (c < r && c < l)
    WalkBackward = true;
  else if (!isKeyDown)
    WalkBackward = false;
  if (c > r && c > l)
    WalkForward = true;
  else if (!isKeyDown)
    WalkForward = false;
}

void APRController::ResetWalkCycle() {
  if (WalkForward || WalkBackward) return;
  Step_R_timer = Step_L_timer = 0;
  StepRight = StepLeft = Alert_Leg_Right = Alert_Leg_Left = false;
}

void APRController::CenterOfMass() {
  // The average of the part positions weighted by mass: 3 kg at height 1 and 1 kg at height 2 give
  // 1.25. A part without a rigid body has mass 0 and does not count.
  pg::Vec3 sum{0, 0, 0};
  float mass = 0;
  for (int i = 0; i < apr::PartCount; ++i) {
    auto* part = APR_Parts[i].get();
    if (!part) continue;
    const float m = partMass(i);
    sum += m * part->transform().position();
    mass += m;
  }
  // With no mass at all the division would fail, so the last point is kept.
  if (mass <= 0) return;
  CenterOfMassPoint = sum / mass;
  if (COMP) COMP->transform().setPosition(CenterOfMassPoint);
}

// --- turning and bot steering ---------------------------------------------------------------------

void APRController::applyStickRule(const Seat& seat) {
  // Turns the root about the vertical axis; y only picks the half. With y below 0, x 0 gives no
  // turn and x 1 gives 90 degrees. Otherwise x 0 gives 180 degrees and x 1 again 90, so the halves
  // meet at the sides. The quaternion is not unit length unless x is 0.
  const float y = prefs().getFloat(seat.joystickKey("Y"));
  const float x = prefs().getFloat(seat.joystickKey("X"));
  // Raw quaternions (x, y, z, w); glm's constructor takes w first.
  setJointTarget(apr::Root, y < 0 ? pg::Quat(1, 0, x, 0) : pg::Quat(x, 0, 1, 0));
}

void APRController::PlayerRotation() {
  if (forwardIsCameraDirection) {
    if (!cam) return;
    pg::Vec3 f = cam->transform().forward();
    // Flattened so that a camera looking down does not tip the body over.
    f.y = 0;
    const pg::Quat look = glm::inverse(pg::lookRotation(f));
    setJointTarget(apr::Root, pg::slerp(jointTarget(apr::Root), look, time().fixedDeltaTime() * turnSpeed));
    return;
  }
  const Seat* seat = ownSeat();
  if (!seat) return;
  if (seat->color == SeatColor::Blue) {
    // Applied only while the stick is held; after release the root keeps its last target and the
    // player goes on facing that way.
    if (prefs().getInt(seat->joystickKey("isPressed")) == 1) applyStickRule(*seat);
    return;
  }
  if (botMode) {
    // The distance within which steerBot() accepts a player to chase, so it must be set before
    // that call.
    minimumAroundTresold = 3.75f;
    if (!botMode_234Players) steerBot(*seat, 1.75f);
    return;
  }
  if (!botMode_234Players && prefs().getInt(seat->joystickKey("isPressed")) == 1) applyStickRule(*seat);
  minimumAroundTresold = 3.75f;
  if (botMode_234Players) steerBot(*seat, 0.15f);
}

void APRController::steerBot(const Seat& seat, float runDistance) {
  if (!botMode_RotateFlag || !Root) return;
  const pg::Vec3 own = Root->transform().position();
  // Two gates must both be open for a new chase. The first closes when a chase begins and reopens
  // after its cooldown; the second opens only for short random spells.
  if (isAroundPlayer_CheckFlag && isAroundPlayer_CheckFlag2 && GC) {
    const ChaseRow* row = nullptr;
    for (auto& r : kChaseCandidates)
      if (r.seat == seat.color) row = &r;
    // The upper bound is exclusive, so this draws 0, 1 or 2. Only one candidate is tested per
    // call; if it is too far away, a later physics step draws again.
    const int draw = random().range(0, 3);
    APRController* candidate = row ? playerOf(*GC, row->candidates[draw]) : nullptr;
    // A dead player is no quarry: chasing a corpse would pin the bot to it.
    if (candidate && candidate->isPlayerAlive && candidate->Root) {
      const float d = glm::length(candidate->Root->transform().position() - own);
      if (d <= minimumAroundTresold) {
        pg::logLine(gameObject().name, " chases at distance ", d);
        isAroundPlayer_ThisPlayer = candidate->Root.get();
        // Closed at once so that the next physics step cannot start a second chase. The routine
        // waits before it touches ai_Statement, so the "Chase" set below stands.
        isAroundPlayer_CheckFlag = false;
        startCoroutine("isAroundPlayer_CheckFlagNum");
        ai_Statement = "Chase";
      }
    }
  }
  pg::GameObject* point = nullptr;
  if (ai_Statement == "Run") {
    if (waitingForRunTarget()) return;
    // Inside runDistance no point is chosen and the method returns below, so the bot keeps its
    // last heading instead of jittering around the target.
    if (glm::length(thisPlayer_nextTarget->transform().position() - own) >= runDistance) {
      point = thisPlayer_nextTarget.get();
      reachLeftFlag = reachRightFlag = false;
    }
  } else if (ai_Statement == "Chase") {
    // The routine lowers this flag itself for five seconds, so repeated calls during a chase start
    // it only once in that time.
    if (bothHandUpperBotModeSetFlag) startCoroutine("bothLeftUpper_BotMode");
    if (thisPlayer_nextTargetChaser && isAroundPlayer_ThisPlayer) {
      // The chase marker is moved onto the quarry every step, so the bot follows a moving player
      // through the same steering code as a fixed target.
      thisPlayer_nextTargetChaser->transform().setPosition(isAroundPlayer_ThisPlayer->transform().position());
      point = thisPlayer_nextTargetChaser.get();
    }
  }
  if (!point) return;
  const pg::Vec3 d = point->transform().position() - own;
  const float len = glm::length(d);
  // A bot standing exactly on its target has length 0, and the guard avoids that division. The
  // length includes height, so a target above or below gives a shorter flat direction.
  const pg::Vec2 dir = len > 0.00001f ? pg::Vec2(d.x / len, d.z / len) : pg::Vec2(0, 0);
  if (seat.color == SeatColor::Red) lastDirectionsFor_AI_Player_2 = dir;
  if (seat.color == SeatColor::Green) lastDirectionsFor_AI_Player_3 = dir;
  if (seat.color == SeatColor::Yellow) lastDirectionsFor_AI_Player_4 = dir;
  // Written negated to the keys that a person's stick uses. An offset of (3, 0, 4) has length 5
  // and gives (0.6, 0.8), stored as -0.6 and -0.8.
  prefs().setFloat(seat.joystickKey("X"), -dir.x);
  prefs().setFloat(seat.joystickKey("Y"), -dir.y);
  applyStickRule(seat);
}

// True only for a bot in "Run" without a target. It is asked again and again, so the log line is
// written once per wait and rearmed when a target appears or the state changes.
bool APRController::waitingForRunTarget() {
  if (ai_Statement != "Run" || thisPlayer_nextTarget) {
    missingTargetLogged_ = false;
    return false;
  }
  if (!missingTargetLogged_) pg::logLine(gameObject().name, ": bot has no run target; it stands and waits");
  missingTargetLogged_ = true;
  return true;
}

// Ends a chase early. The routine is stopped first, since otherwise it would later overwrite the
// state, and its end result is then set at once, without the cooldown.
void APRController::stopisAroundPlayer_CheckFlagNum() {
  stopCoroutine("isAroundPlayer_CheckFlagNum");
  isAroundPlayer_CheckFlag = true;
  ai_Statement = "Run";
  isAroundPlayer_ThisPlayer = nullptr;
}

// A chase lasts 2.5 seconds, then the bot runs again. The gate reopens 5 seconds after that, so
// chases start at least 7.5 seconds apart unless stopped early.
pg::Routine APRController::isAroundPlayer_CheckFlagNum() {
  co_await pg::wait(2.5f);
  ai_Statement = "Run";
  isAroundPlayer_ThisPlayer = nullptr;
  co_await pg::wait(5.0f);
  isAroundPlayer_CheckFlag = true;
}

// Keeps the second chase gate shut for 10 to 15 seconds, then open for 1 to 4, and starts itself
// again by name for the next round.
pg::Routine APRController::isAroundPlayer_CheckFlagNum2() {
  isAroundPlayer_CheckFlag2 = false;
  co_await pg::wait(random().range(10.0f, 15.0f));
  isAroundPlayer_CheckFlag2 = true;
  co_await pg::wait(random().range(1.0f, 4.0f));
  startCoroutine("isAroundPlayer_CheckFlagNum2");
}

pg::Routine APRController::bothLeftUpper_BotMode() {
  bothHandUpperBotModeSetFlag = false;
  co_await pg::wait(5.0f);
  bothHandUpperBotModeSetFlag = true;
}

// --- ground, jump, pose -------------------------------------------------------------------------------

void APRController::GroundCheck(bool onGround) {
  // Losing the ground ends balance at once, but getting it back takes more: no jump, no reaching
  // arm, a root speed below 1 and autoGetUpWhenPossible.
  if (onGround && !inAir && !isJumping && !reachRightAxisUsed && !reachLeftAxisUsed) {
    if (!balanced && glm::length(rootVelocity()) < 1 && autoGetUpWhenPossible) balanced = true;
  } else if (!onGround && balanced) {
    balanced = false;
  }
}

void APRController::GroundCheck_H(bool onGround) {
  // Speed does not matter here. On the ground during a jump or a reach neither branch applies, and
  // isGrounded keeps its previous value.
  if (onGround && !inAir && !isJumping && !reachRightAxisUsed && !reachLeftAxisUsed) {
    isGrounded = true;
  } else if (!onGround) {
    isGrounded = false;
  }
}

void APRController::PlayerGetUpJumping() {
  // A request counts only if the step before had none, and only when balanced and not in the air.
  // Otherwise it is dropped, not saved for landing.
  if (jumpRequest) {
    if (!jumpAxisUsed && balanced && !inAir) jumping = true;
    jumpAxisUsed = true;
    jumpRequest = false;
  } else {
    jumpAxisUsed = false;
  }
  // The upward speed is set again on each physics step while the jump is driven. It scales with
  // how upright the root is: with up().y at 0.5 the jump has half its speed.
  if (jumping && Root) {
    isJumping = true;
    const pg::Vec3 v = rootVelocity();
    setRootVelocity({v.x, Root->transform().up().y * jumpForce, v.z});
  }
  if (isJumping) {
    timer += time().fixedDeltaTime();
    // After about 0.2 seconds the push ends and the player counts as airborne. The inAir flag then
    // holds until PlayerLanded() clears it.
    if (timer > 0.2f) {
      timer = 0;
      jumping = isJumping = false;
      inAir = true;
    }
  }
}

void APRController::PlayerLanded() {
  // Ignores contacts during the upward push, when the feet may still touch the ground; a landing
  // counts only once inAir is set.
  if (inAir && !isJumping && !jumping) {
    inAir = false;
    ResetPose = true;
  }
}

void APRController::ResetPlayerPose() {
  // A request made during a jump stays pending until the push ends. The legs are left out because
  // Walking() eases them back itself.
  if (!ResetPose || jumping) return;
  setJointTarget(apr::Body, BodyTarget);
  setJointTarget(apr::UpperRightArm, UpperRightArmTarget);
  setJointTarget(apr::LowerRightArm, LowerRightArmTarget);
  setJointTarget(apr::UpperLeftArm, UpperLeftArmTarget);
  setJointTarget(apr::LowerLeftArm, LowerLeftArmTarget);
  MouseYAxisArms = 0;
  ResetPose = false;
}

// The angle in the x-y plane, with z ignored: from (0, 0) to (1, 1) it is about 0.785 radians, or
// 45 degrees. Identical points give 0.
float APRController::AngleInRad(pg::Vec3 a, pg::Vec3 b) { return std::atan2(b.y - a.y, b.x - a.x); }
float APRController::AngleInDeg(pg::Vec3 a, pg::Vec3 b) { return AngleInRad(a, b) * 180.0f / 3.1415927f; }

// --- sounds ---------------------------------------------------------------------------------------------

bool APRController::effectsMuted() const { return prefs().getInt("effectToggleStatus") != 0; }

// Uniform draw from a clip list; an empty list gives no clip (and a log line), never a read past the end.
const std::string* APRController::randomClip(const std::vector<std::string>& clips) {
  if (clips.empty()) {
    pg::logLine(gameObject().name, ": empty clip list, nothing to play");
    return nullptr;
  }
  // The pointer leads into the caller's list, so it is valid only until that list changes.
  return &clips[static_cast<size_t>(random().range(0, static_cast<int>(clips.size())))];
}

void APRController::playGrabSound() {
  // Drawn before the mute check, so the random sequence moves on equally with effects on or off.
  // Several of the sounds below do the same.
  const std::string* clip = randomClip(grabSound);
  if (effectsMuted()) return;
  if (clip) playOneShot(*clip, grabSoundVolume);
  // Reached only with effects on, so muting them also stops the vibration. A stored status of 0
  // means that haptics are on.
  if (prefs().getInt("currentSelectedHaptic_Status") == 0) vibrate(prefs().getInt("currentHaptic_Factor"));
}

void APRController::playThrowSound() {
  if (effectsMuted()) return;
  if (throwSounds.empty()) {
    pg::logLine(gameObject().name, ": empty clip list, nothing to play");
    return;
  }
  // The first clip is always used, with no random draw.
  playOneShot(throwSounds.front(), throwSoundVolume);
}

void APRController::playSwooshSound() {
  const std::string* clip = randomClip(shoowsSound);
  if (clip && !effectsMuted()) playOneShot(*clip, shoowsSoundVolume);
}

void APRController::humiliateToEnemy() {
  const std::string* clip = randomClip(laughSound);
  if (clip && !effectsMuted()) playOneShot(*clip, laughSoundVolume);
  playStunSound();
}

void APRController::playStunSound() {
  const std::string* clip = randomClip(stunSound);
  if (clip && !effectsMuted()) playOneShot(*clip, stunSoundVolume);
}

void APRController::playPainSound() {
  const std::string* clip = randomClip(painSounds);
  if (clip && !effectsMuted()) playOneShot(*clip, painSoundVolume);
}

void APRController::playContactSound(bool isStunned) {
  // The flag is down for half a second after each contact, so a body scraping along something does
  // not restart the sound on every touch.
  if (!canContactSoundPlay) return;
  const std::string* clip = randomClip(contactSounds);
  if (!effectsMuted()) {
    if (clip) playOneShot(*clip, contactSoundVolume);
    if (isStunned) playPainSound();
  }
  // The pause runs muted or not: it also paces the hazard effects.
  startCoroutine("playContactSoundResetNum");
}

void APRController::playHitCasualSound() {
  if (!canHitCasualSoundPlay) return;
  const std::string* clip = randomClip(hitCasualSounds);
  if (clip && !effectsMuted()) playOneShot(*clip, hitCasualSoundVolume);
  startCoroutine("playHitCasualSoundResetNum");
}

void APRController::playWalkSound(bool isLanding) {
  if (!walkieSoundPlayFlag || effectsMuted()) return;
  const std::string* clip = randomClip(walkieSound);
  if (clip) playOneShot(*clip, walkieSoundVolume + (isLanding ? 0.75f : 0.0f));
  // The routine waits before raising the flag, so lowering it on the next line holds for 0.15
  // seconds. Muted steps return earlier and start no pause.
  startCoroutine("walkieSoundNum");
  walkieSoundPlayFlag = false;
}

void APRController::PlayHappySound() {
  const std::string* clip = randomClip(happySounds);
  if (clip && !effectsMuted()) playOneShot(*clip, happySoundVolume);
}

void APRController::PlayYeehaSound() {
  const std::string* clip = randomClip(heeyaSounds);
  if (clip && !effectsMuted()) playOneShot(*clip, yeehaSoundVolume);
}

void APRController::playTickleSound() {
  const std::string* clip = randomClip(tickleSounds);
  if (clip && !effectsMuted()) playOneShot(*clip, tickleSoundVolume);
}

void APRController::playGetUpSound() {
  if (!effectsMuted()) playOneShot(getUpSound, 1.5f);
}

void APRController::PlayRespawnSound() {
  if (!effectsMuted()) playOneShot(respawnSound, respawnSoundVolume);
}

void APRController::PlayDeadHurtSound() {
  if (effectsMuted()) return;
  // The sound depends on the stored game type: combat layers an explosion and a cry, tanks play
  // the explosion alone, knock-out plays its own clip, and other modes stay silent.
  const std::string type = prefs().getString("gameType");
  if (type == maps::Combat) {
    playOneShot(bigBlownUpSound, 2 * bigBlownUpSoundVolume);
    playOneShot(deadHurtSound, deadHurtSoundVolume);
  } else if (type == maps::Tanks) {
    playOneShot(bigBlownUpSound, 2 * bigBlownUpSoundVolume);
  } else if (type == maps::KnockOut) {
    playOneShot(destroyedSound, destroyedSoundVolume);
  }
}

void APRController::PlayLocalScoreSound() {
  if (!effectsMuted()) playOneShot(localScoreSound, localScoreSoundVolume);
}
void APRController::PlayScoreSound() {
  if (!effectsMuted()) playOneShot(scoreSound, scoreSoundVolume);
}
void APRController::PlayScoreNegSound() {
  if (!effectsMuted()) playOneShot(scoreNegSound, scoreNegSoundVolume);
}
void APRController::PlayScoreWistleSound() {
  if (!effectsMuted()) playOneShot(scoreWistleSound, scoreWistleSoundVolume);
}

pg::Routine APRController::playContactSoundResetNum() {
  canContactSoundPlay = false;
  co_await pg::wait(0.5f);
  canContactSoundPlay = true;
}

pg::Routine APRController::playHitCasualSoundResetNum() {
  canHitCasualSoundPlay = false;
  co_await pg::wait(0.5f);
  canHitCasualSoundPlay = true;
}

pg::Routine APRController::walkieSoundNum() {
  co_await pg::wait(0.15f);
  walkieSoundPlayFlag = true;
}

pg::Routine APRController::painSoundsPlayNum() {
  co_await pg::wait(0.15f);
  playPainSound();
}

// --- engine access -----------------------------------------------------------------------------------------

bool APRController::devKeyDown(char key) const {
  return engine().devKeys() && pg::Input::of(engine()).getKeyDown(pg::keyForChar(key));
}
bool APRController::devKeyUp(char key) const {
  return engine().devKeys() && pg::Input::of(engine()).getKeyUp(pg::keyForChar(key));
}
float APRController::axisRaw(const std::string& axis) const { return pg::Input::of(engine()).getAxisRaw(axis); }

// Finds a part's joint or body once and remembers it, since these are needed many times per
// physics step. A missing component is looked up again on each call, so one added later is found.
template <class T>
T* APRController::partComponent(int part, pg::Ref<T> PartPhysics::*slot) const {
  auto* o = APR_Parts[part].get();
  if (!o) return nullptr;
  PartPhysics& cached = partPhysics_[part];
  // If another object has taken this part's place, both remembered components belong to the old
  // one, so the whole entry is dropped.
  if (cached.object.get() != o) cached = PartPhysics{o, nullptr, nullptr};
  T* c = (cached.*slot).get();
  // A component marked for destruction may still be reachable, so the flag is tested as well as
  // the pointer.
  if (!c || c->destroying_) {
    c = o->getComponent<T>();
    cached.*slot = c;
  }
  return c;
}
pg::ConfigurableJoint* APRController::jointOf(int part) const { return partComponent(part, &PartPhysics::joint); }
pg::Rigidbody* APRController::bodyOf(int part) const { return partComponent(part, &PartPhysics::body); }
pg::Quat APRController::jointTarget(int part) const {
  auto* j = jointOf(part);
  // Without a joint the target reads as no rotation, so callers can calculate with it, and
  // setJointTarget() then drops the result.
  return j ? j->targetRotation : pg::identityQuat();
}
void APRController::setJointTarget(int part, pg::Quat target) {
  if (auto* j = jointOf(part)) j->targetRotation = target;
}
pg::Vec3 APRController::rootVelocity() const {
  auto* rb = bodyOf(apr::Root);
  return rb ? rb->velocity() : pg::Vec3(0, 0, 0);
}
void APRController::setRootVelocity(pg::Vec3 v) {
  if (auto* rb = bodyOf(apr::Root)) rb->setVelocity(v);
}
void APRController::pushFootDown(int part, float impulse) {
  if (auto* rb = bodyOf(part)) rb->addForce(pg::Vec3(0, -impulse, 0), pg::ForceMode::Impulse);
}
float APRController::partMass(int part) const {
  auto* rb = bodyOf(part);
  return rb ? rb->mass() : 0.0f;
}
void APRController::setAngularDrives(int part, const RagdollDrive& drive) {
  auto* j = jointOf(part);
  if (!j) return;
  // The same spring goes to the x and the yz drive, so a joint is equally stiff about all its
  // axes.
  const pg::JointDrive d{drive.spring, drive.damper, drive.maxForce};
  j->angularXDrive = d;
  j->angularYZDrive = d;
}

bool APRController::groundRayHits() const {
  auto* world = scene().findSystem<pg::PhysicsWorld>();
  if (!world || !Root) return false;
  const int ground = pg::Layers::nameToLayer("Ground");
  // The ray follows the root's own down direction, not the world's. A body lying on its side
  // points it sideways and can miss the ground just beneath. Only the Ground layer counts, so
  // standing on other players does not.
  return world->raycast(Root->transform().position(), -Root->transform().up(), balanceHeight,
                        pg::LayerMask::layer(ground)).has_value();
}
void APRController::playOneShot(const std::string& clip, float volume) {
  // Clips are set per figure and may be blank. A blank clip or a missing source is logged and
  // skipped, so a sound problem does not stop play.
  if (clip.empty()) {
    pg::logLine(gameObject().name, ": no clip set, nothing to play");
    return;
  }
  if (!SoundSource) {
    pg::logLine(gameObject().name, ": no sound source for ", clip);
    return;
  }
  SoundSource->playOneShot(clip, volume);
}
void APRController::vibrate(int milliseconds) { engine().service<pg::Device>().vibrate(milliseconds); }

}  // namespace game
