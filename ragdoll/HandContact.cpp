/*
 * A contact can start a grab, which begins a cooldown, records the object, layer and time, and
 * makes a fixed joint. Each frame update checks four release rules against that record and the
 * joint, and lets go with or without a throw. hasJoint falls as soon as a release begins, while
 * the joint itself lasts until the next physics step. Cooldowns and pauses are flags lowered for a
 * while by routines, which are started by their names in routineTable.
 */
#include "ragdoll/HandContact.h"

#include "match/GameController.h"
#include "match/Seat.h"
#include "minigames/ChickenController.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {
constexpr int kPropLayer = 22;
constexpr float kReleaseGateSeconds = 0.1f;
// Rest of the bot's hold-limit rule after it fires, far longer than the pause of the other three
// rules.
constexpr float kBotReleasePauseSeconds = 5.0f;
// A held player is let go after this much holding, by a bot or a person's hold.
constexpr float kHoldLimitSeconds = 1.0f;
// Solver iterations of the island a grab joins: the holding arm is a chain of
// light parts between two driven bodies, and the world's count lets it open
// 0.2-0.6 m while one body drags the other.
constexpr int kHoldSolverIterations = 40;

struct CooldownRow {
  std::string_view map;
  float seconds;
};
// Keyed by the stored "gameType"; a map without a row keeps the component's own grapResetTime.
constexpr CooldownRow kGrabCooldownByMap[] = {
    {"_234Players_Map_1_Soccer", 1.25f},
    {"_234Players_Map_11_Steal", 1.25f},
    {"_234Players_Map_4_Chicken", 1.5f},
};

// Both ends count. The prop layer 22 and the empty record's 0 fall outside, so a release takes
// either the player path or the prop path.
bool isPlayerLayer(int layer) { return layer >= 24 && layer <= 27; }
}  // namespace

const pg::RoutineTable* HandContact::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("handGrabbedNum", &HandContact::handGrabbedNum),
      pg::entry("handGrabbedNum2", &HandContact::handGrabbedNum2),
      pg::entry("handGrabbedNum3", &HandContact::handGrabbedNum3),
      pg::entry("handGrabbedNum4", &HandContact::handGrabbedNum4),
      pg::entry("leftGrabStatus", &HandContact::leftGrabStatus),
      pg::entry("rightGrabStatus", &HandContact::rightGrabStatus),
      pg::entry("releaseObject", &HandContact::releaseObject),
      pg::entry("deadReleaseObject", &HandContact::deadReleaseObject),
  };
  return &table;
}

void HandContact::awake() {
  // At build index 0 GC is not looked up here. While GC is null, seatIsBot answers false for every
  // seat, so a grab needs a held stick.
  if (scene().buildIndex() != 0)
    if (auto* s = scene().find("_Scene")) GC = s->getComponent<GameController>();
  const std::string type = prefs().getString("gameType");
  for (const CooldownRow& row : kGrabCooldownByMap)
    if (row.map == type) grapResetTime = row.seconds;
}

// --- seat facts -----------------------------------------------------------------------------------------

// The hand's seat is the one its root object is named after.
const Seat* HandContact::ownSeat() const {
  // A root name that matches no seat gives null, and then neither contacts nor update do anything.
  const std::string& rootName = transform().root().gameObject().name;
  for (auto& s : seats())
    if (rootName == s.playerObjectName()) return &s;
  return nullptr;
}

// Blue is always a person; another seat is a bot when its ragdoll is in a bot mode.
bool HandContact::seatIsBot(const Seat& seat) const {
  if (seat.color == SeatColor::Blue || !GC) return false;
  const APRController* r = GC->ragdoll(seat);
  return r && (r->botMode || r->botMode_234Players);
}

bool HandContact::stickHeld(const Seat& seat) const { return prefs().getInt(seat.joystickKey("isPressed")) == 1; }

bool HandContact::isOtherSeatLayer(const Seat& seat, int layer) const {
  return isPlayerLayer(layer) && layer != seat.layer;
}

// Finds the tracker that belongs to the owner, as opposed to the ChickenController on a touched
// chicken or prop. It is null when any link is unset, so callers test it.
ChickenController* HandContact::chickenTracker() const {
  auto* owner = APR_Player.get();
  auto* tracker = owner ? owner->thisChickenPlayerObject.get() : nullptr;
  return tracker ? tracker->getComponent<ChickenController>() : nullptr;
}

// A punching hand still starts the cooldown and records what it touched, but makes no joint.
bool HandContact::punchingWithThisHand() const {
  auto* owner = APR_Player.get();
  return owner && (Left ? owner->punchingLeft : owner->punchingRight);
}

// A broken joint counts as none even while the reference is set. After a release this can still
// return the joint for a moment, when hasJoint is already false.
pg::FixedJoint* HandContact::grabJoint() const {
  auto* j = grabJoint_.get();
  return j && !j->isBroken() ? j : nullptr;
}

pg::Vec3 HandContact::ownerFacing() const {
  auto* owner = APR_Player.get();
  return owner && owner->Body ? owner->Body->transform().forward() : pg::Vec3(0, 0, 1);
}

// --- grab -------------------------------------------------------------------------------------------------

void HandContact::onCollisionEnter(const pg::Collision& collision) {
  auto* owner = APR_Player.get();
  auto* touched = collision.gameObject;
  if (!owner || !touched || owner->playerCarMode) return;
  const Seat* seat = ownSeat();
  if (!seat || !owner->useControls) return;
  if (!stickHeld(*seat) && !seatIsBot(*seat)) return;
  if (owner->isRagdollStunned) return;
  // The cooldown of the last grab by this hand; the other hand has its own.
  if (!(Left ? canLeftGrab : canRightGrab)) return;

  const int layer = touched->layer();
  if (touched->tag == "CanBeGrabbed" && isOtherSeatLayer(*seat, layer) && !hasJoint) {
    // The controller is looked up on the root, so touching any limb finds the whole ragdoll.
    auto* held = touched->transform().root().gameObject().getComponent<APRController>();
    if (held && held->isRagdollStunned) return;  // a stunned player cannot be grabbed
    startCooldown();
    record(*touched);
    owner->playGrabSound();
    lastGrabbedAPRController = held;
    if (!hasJoint && !punchingWithThisHand()) makeJoint(collision.rigidbody);
    return;
  }
  if (layer != kPropLayer || hasJoint) return;
  if (touched->tag == "CanBeGrabbed") {
    startCooldown();
    record(*touched);
    owner->playGrabSound();
    if (touched->name == "Grabble_") {
      if (auto* prop = touched->getComponent<ChickenController>())
        prop->grabbedByARP_Normal(owner->thisPlayerColor, this, owner->gameObject().layer());
      if (auto* tracker = chickenTracker()) tracker->chickenCatched(sideWord(), this, touched);
    }
    if (!hasJoint && !punchingWithThisHand()) makeJoint(collision.rigidbody);
  } else if (touched->tag == "Chickens_") {
    auto* tracker = chickenTracker();
    // Comes before the cooldown and the record, so a refused chicken costs the hand nothing.
    if (tracker && tracker->bypassChickenAI) return;
    startCooldown();
    // Must come before grabbedByARP changes the chicken's layer: the record then holds 22, and the
    // release takes the prop path instead of the player path.
    record(*touched);
    owner->playGrabSound();
    auto* chicken = touched->getComponent<ChickenController>();
    // The carried chicken takes the seat body layer, so the carrier does not trip on it.
    if (chicken) chicken->grabbedByARP(owner->thisPlayerColor, this, seat->layer);
    if (tracker) tracker->chickenCatched(sideWord(), this, touched);
    // A chicken that last scored in this seat's own zone is caught but not held.
    const bool ownZone = chicken && chicken->chickenCurrentReleasedPoint == seat->name;
    if (!hasJoint && !punchingWithThisHand() && !ownZone) makeJoint(collision.rigidbody);
  }
}

void HandContact::startCooldown() { startCoroutine(Left ? "leftGrabStatus" : "rightGrabStatus"); }

// Leaves lastGrabbedAPRController alone; the player branch sets that itself, and the prop path of
// a release does not read it.
void HandContact::record(pg::GameObject& object) {
  lastGrabbedObject = &object;
  lastGrabbedLayer = object.layer();
  lastGrabbedTime = static_cast<float>(time().time());
}

void HandContact::makeJoint(pg::Rigidbody* body) {
  hasJoint = true;
  auto* j = gameObject().addComponent<pg::FixedJoint>();
  // No load can pull the hold apart; it ends when breakJoint lowers this to zero.
  j->breakForce = pg::kInfinity;
  j->connectedBody = body;
  j->solverIterations = kHoldSolverIterations;
  grabJoint_ = j;
}

// Zero breaks the joint at the next physics step; a force added now still acts through it.
void HandContact::breakJoint() {
  if (auto* j = grabJoint()) j->breakForce = 0;
}

// lastGrabbedTime may stay, because layer 0 already rules out a held player in the timed rules.
void HandContact::clearRecord() {
  lastGrabbedLayer = 0;
  lastGrabbedAPRController = nullptr;
  lastGrabbedObject = nullptr;
}

// --- release rules, every frame -------------------------------------------------------------------------

void HandContact::update() {
  auto* owner = APR_Player.get();
  const Seat* seat = ownSeat();
  if (!owner || !seat) return;
  // The bot flag and the stick split the first three rules, so at most one of them fires in a
  // frame. The two time limits apply to held players only; a prop held by a person goes when the
  // stick is let go.
  const bool bot = seatIsBot(*seat);
  const float held = static_cast<float>(time().time()) - lastGrabbedTime;
  const bool holdsPlayer = isOtherSeatLayer(*seat, lastGrabbedLayer) && hasJoint;

  // Example with a 1.25 s cooldown: a player grabbed at 20.0 s is let go just after 21.0 s, and
  // this rule rests until about 26.0 s. If the hand grabs again at 21.5 s, that hold passes its
  // limit at 22.5 s but lasts until the rest is over, unless a stun ends it sooner.
  if (canThisHandGrab4 && lastGrabbedLayer != 0 && bot && holdsPlayer && held > kHoldLimitSeconds) {
    releaseObject();
    pg::logLine("bot auto release");
    startCoroutine("handGrabbedNum4");
  }
  if (canThisHandGrab3 && lastGrabbedLayer != 0 && !bot && holdsPlayer && stickHeld(*seat) &&
      held > kHoldLimitSeconds) {
    releaseObject();
    startCoroutine("handGrabbedNum3");
  }
  if (owner->useControls && canThisHandGrab && !bot && hasJoint && !stickHeld(*seat)) {
    releaseObject();
    startCoroutine("handGrabbedNum");
  }
  // A stunned owner drops what it holds. The record stays and grabJoint still answers until
  // physics breaks the joint, so the gate is what stops a repeat, with its second call to the
  // tracker, on the next frames.
  if (owner->useControls && owner->isRagdollStunned && canThisHandGrab2 && grabJoint() && lastGrabbedLayer != 0) {
    deadReleaseObject();
    startCoroutine("handGrabbedNum2");
  }
}

void HandContact::releaseObject() {
  hasJoint = false;
  auto* owner = APR_Player.get();
  if (!owner || owner->playerCarMode || lastGrabbedLayer == 0) return;
  const pg::Vec3 f = ownerFacing();
  if (isPlayerLayer(lastGrabbedLayer)) {
    breakJoint();
    // A player grabbed at 4.0 s and released by 4.5 s is just let go: no push and no stun.
    if (static_cast<float>(time().time()) - lastGrabbedTime <= minimumHoldForceTime) return;
    // Facing scales x and z while y is added as it is: facing (0.6, 0, 0.8) with the default
    // vector gives (5100, 0, 6800).
    const pg::Vec3& v = forceHandReleaseVector;
    APRController* target = lastGrabbedAPRController.get();
    if (target && target->Body)
      if (auto* rb = target->Body->getComponent<pg::Rigidbody>()) rb->addForce({f.x * v.x, v.y, f.z * v.z});
    const float r = random().range(0.0f, 1.0f);
    playerStunTimeDuration = random().range(1.5f, 2.75f);
    // The roll decides only this call, about 85 times in 100 by default; the stun below follows
    // whatever it was.
    if (target && GC && r < stunPercent) GC->failIndicatorPlayer(target->thisPlayerColor);
    owner->humiliateToEnemy();
    if (target) target->ragdollStunned(playerStunTimeDuration);
    clearRecord();
    return;
  }
  if (lastGrabbedLayer != kPropLayer) return;
  const pg::Vec3& v = forceHandReleaseVectorObstacles;
  pg::GameObject* prop = lastGrabbedObject.get();
  auto* tracker = chickenTracker();
  auto* propBody = prop ? prop->getComponent<pg::Rigidbody>() : nullptr;
  if (prop && prop->tag == "Chickens_") {
    if (auto* chicken = prop->getComponent<ChickenController>()) chicken->chickenRelease();
    if (tracker) tracker->chickenThrowedSomehow(sideWord());
    owner->playThrowSound();
    owner->playSwooshSound();
    // By default a chicken thrown along z gets (0, 1000, 1375), where another prop gets (0, 750,
    // 500).
    if (propBody) propBody->addForce({f.x * v.x * 2.75f, v.y + 250, f.z * v.z * 2.75f});
  } else {
    owner->playThrowSound();
    owner->playSwooshSound();
    if (propBody) propBody->addForce({f.x * v.x, v.y, f.z * v.z});
    owner->objectThrowingPhase(prop);
  }
  if (prop && prop->name == "Grabble_" && tracker) tracker->grabbleThrowedSomehow(sideWord());
  clearRecord();
  // Works from the joint reference alone, so the record can be cleared first.
  breakJoint();
}

void HandContact::letGo() {
  // Without a live joint the record and hasJoint stay as they are, and the tracker is not told of
  // a release.
  if (!grabJoint()) return;
  deadReleaseObject();
  // deadReleaseObject breaks only a held player's or prop's joint; a carried chicken's goes too.
  breakJoint();
}

// Reads the recorded layer to choose what to break and whom to tell. No force is added and no
// throw sound is played.
void HandContact::deadReleaseObject() {
  hasJoint = false;
  if (isPlayerLayer(lastGrabbedLayer)) breakJoint();
  if (lastGrabbedLayer == 0) return;
  pg::GameObject* prop = lastGrabbedObject.get();
  auto* tracker = chickenTracker();
  if (lastGrabbedLayer == kPropLayer) {
    breakJoint();
    if (prop && prop->tag == "Chickens_" && tracker) tracker->chickenThrowedSomehow(sideWord());
  }
  if (prop && prop->name == "Grabble_" && tracker) tracker->grabbleThrowedSomehow(sideWord());
}

// --- gates ----------------------------------------------------------------------------------------------

pg::Routine HandContact::gate(bool* flag, float seconds) {
  *flag = false;
  // The flag belongs to this hand, so the hand must outlive the wait. The length was copied at the
  // call: a new grapResetTime counts from the next grab.
  co_await pg::wait(seconds);
  *flag = true;
}
pg::Routine HandContact::handGrabbedNum() { return gate(&canThisHandGrab, kReleaseGateSeconds); }
pg::Routine HandContact::handGrabbedNum2() { return gate(&canThisHandGrab2, kReleaseGateSeconds); }
pg::Routine HandContact::handGrabbedNum3() { return gate(&canThisHandGrab3, kReleaseGateSeconds); }
pg::Routine HandContact::handGrabbedNum4() { return gate(&canThisHandGrab4, kBotReleasePauseSeconds); }
pg::Routine HandContact::leftGrabStatus() { return gate(&canLeftGrab, grapResetTime); }
pg::Routine HandContact::rightGrabStatus() { return gate(&canRightGrab, grapResetTime); }

}  // namespace game
