/*
 * Runs one match figure built from 3D rigid bodies, whose object name decides its role and side. A
 * press measures the press rate, tries a jump and swings the leg by tweening the twist limits of
 * its joint; a release tweens them back. The physics step adds righting torque while the feet and
 * the balance flags allow it, then caps spin and speed; the frame step keeps masses, lean flags
 * and the shadow up to date. Jumps, kicks and knock-downs act on the balance by closing those
 * flags for a set time. A reset puts pose, flags and press history back together.
 */
#include "classic_soccer/PlayerController2.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "classic_soccer/effectController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Keyed by scene object name: a figure whose name isn't in the table gets role and side 0, and
// with them no jump force, no leg swing and no push from tekmeYedi.
struct PlayerName {
  std::string_view name;
  int role;  // 1 keeper, 2 striker
  int side;  // +1 blue (attacks +z), -1 red
};
constexpr PlayerName kPlayers[] = {
    {"BluePlayer1", 1, +1}, {"BluePlayer2", 2, +1}, {"RedPlayer1", 1, -1}, {"RedPlayer2", 2, -1}};

const PlayerName* lookUp(std::string_view name) {
  for (const auto& p : kPlayers)
    if (p.name == name) return &p;
  return nullptr;
}

// Both ends are excluded, so an angle exactly on a window's edge gets no torque.
bool strictlyInside(float v, pg::Vec2 window) { return v > window.x && v < window.y; }

}  // namespace

// The strings for jumpCoolDown and knockDown are also the ones passed to startCoroutine and
// stopCoroutine below; keep them equal.
const pg::RoutineTable* PlayerController2::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("KickHold", &PlayerController2::KickHold),
      pg::entry("KickRelease", &PlayerController2::KickRelease),
      pg::entry("resetPlayerPhysicsValues", &PlayerController2::resetPlayerPhysicsValues),
      pg::entry("freezePlayer", &PlayerController2::freezePlayer),
      pg::entry("unfreezePlayer", &PlayerController2::unfreezePlayer),
      pg::entry("yikilFunc", &PlayerController2::yikilFunc),
      pg::entry("shootForceFuncChanger", &PlayerController2::shootForceFuncChanger),
      pg::entry("shootSoundFuncChanger", &PlayerController2::shootSoundFuncChanger),
      pg::entry("shootFriendSoundFuncChanger", &PlayerController2::shootFriendSoundFuncChanger),
      pg::entry("balanceFlagFuncChanger", &PlayerController2::balanceFlagFuncChanger),
      pg::entry("balanceToKickFuncChanger", &PlayerController2::balanceToKickFuncChanger),
      pg::entry("groundController", &PlayerController2::groundController),
      pg::entry("LegMethodShoot1", &PlayerController2::LegMethodShoot1),
      pg::entry("LegMethodShoot2", &PlayerController2::LegMethodShoot2),
      pg::entry("LegMethodRelease1", &PlayerController2::LegMethodRelease1),
      pg::entry("LegMethodRelease2", &PlayerController2::LegMethodRelease2),
      pg::entry("jumpCoolDown", &PlayerController2::jumpCoolDown),
      pg::entry("knockDown", &PlayerController2::knockDown),
  };
  return &table;
}

int PlayerController2::role() const {
  const PlayerName* p = lookUp(gameObject().name);
  return p ? p->role : 0;
}

int PlayerController2::side() const {
  const PlayerName* p = lookUp(gameObject().name);
  return p ? p->side : 0;
}

// Callers treat the result as 0 to 360 degrees, so a tilt of -20 is expected as 340.
float PlayerController2::pitch() const {
  const pg::Quat q = r ? r->rotation() : transform().rotation();
  return pg::eulerAngles(q).x;
}

pg::CharacterJoint* PlayerController2::legJoint() const {
  return shooterLeg ? shooterLeg->getComponent<pg::CharacterJoint>() : nullptr;
}

// --- lifecycle ----------------------------------------------------------------------------------

void PlayerController2::awake() { r = gameObject().getComponent<pg::Rigidbody>(); }

void PlayerController2::onEnable() {
  if (lookUp(gameObject().name) && r) r->setCenterOfMass({0, 0, 0});
}

void PlayerController2::start() {
  // The shadow is taken out of the hierarchy so it doesn't turn with the body; from then on update
  // places it. The figure's name is added to tell the shadows apart at the top level.
  if (auto* shadow = transform().find("playerShadow_")) {
    shadowProjector = &shadow->gameObject();
    shadowProjector->name = "playerShadow_" + gameObject().name;
    shadow->setParent(nullptr);
  }
  shadowFollowEnabled = true;
  if (partsMassChange) {
    partsMassValue.clear();
    for (auto& part : physicsParts_) {
      auto* body = part ? part->getComponent<pg::Rigidbody>() : nullptr;
      // A missing body still gets an entry, 0, to keep indices in line with physicsParts_; update
      // leaves the mass alone for such an entry.
      partsMassValue.push_back(body ? body->mass() : 0.0f);
    }
  }
  restPoses_.clear();
  for (auto& part : physicsParts_) {
    // A part that is set must carry a Rigidbody, as the result is used unchecked. An unset part
    // gets a filler pose so that index i means the same part in both lists.
    if (part) part->getComponent<pg::Rigidbody>()->interpolation = pg::RigidbodyInterpolation::Interpolate;
    restPoses_.push_back(part ? std::pair{part->transform().localPosition(), part->transform().localRotation()}
                              : std::pair{pg::Vec3{}, pg::identityQuat()});
  }
  if (r) r->interpolation = pg::RigidbodyInterpolation::Interpolate;
}

// --- the press ------------------------------------------------------------------------------------

void PlayerController2::KickHold() {
  // The rate is measured before the jump because jump reads isSpamming. Presses during the 0.1 s
  // cooldown aren't counted, yet they still swing the leg.
  if (!jumpOnCD) pressRate();
  jump();
  swingLeg();
}

// Stamps are game-clock seconds; the slack absorbs the clock's rounding so
// presses exactly 0.25 s apart count as mashing.
constexpr float kMashingGap = 0.25f + 1e-4f;

// The two turn flags make presses write the two stamps in alternation. After a reset the first
// press only stamps; each later one compares with the press before. Presses at 1.0, 1.2 and 1.6 s
// give no verdict, then true (0.2), then false (0.4).
void PlayerController2::pressRate() {
  const float now = static_cast<float>(time().time());
  if (isSpammingTurn1 && !isSpammingTurn2) {
    isSpammingTime1 = now;
    isSpammingTurn1 = false;
    isSpammingTurn2 = true;
    if (isSpamControlStarted) isSpamming = isSpammingTime1 - isSpammingTime2 <= kMashingGap;
  } else if (!isSpammingTurn1 && isSpammingTurn2) {
    isSpammingTime2 = now;
    isSpammingTurn1 = true;
    isSpammingTurn2 = false;
    isSpamControlStarted = true;
    isSpamming = isSpammingTime2 - isSpammingTime1 <= kMashingGap;
  }
}

void PlayerController2::jump() {
  if (jumpOnCD || !(leftLegOnGround || rightLegOnGround) || isStunnedKafaPunch) return;
  const PlayerName* me = lookUp(gameObject().name);
  if (me && r) {
    const pg::Vec3 p = transform().position();
    // Without Top_ the figure's own position stands in for it, which makes ballAhead false in
    // jumpForce.
    const std::optional<pg::Vec3> force = jumpForce({me->role, me->side, r->rotation() * pg::Vec3{0, 1, 0}, p,
                                                     Top_ ? Top_->transform().position() : p, isSpamming});
    // An empty result means no push and no groundController call, but the cooldown and the sound
    // below still follow.
    if (force) {
      r->addForce(*force, pg::ForceMode::Force);
      groundController();
    }
  }
  startCoroutine("jumpCoolDown");
  if (auto* fx = scene().findWithTag("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>()) sounds->PlayJump();
}

// Picks the push by place first, then by ball. In the own goal zone the z push points to midfield:
// a blue keeper at z = -9 gets +gk * P, a red one at z = 9 gets -gk * P. Elsewhere it follows the
// body's lean through u.z. The height part uses abs, so an upside-down figure isn't driven into
// the ground while the factors are positive.
std::optional<pg::Vec3> PlayerController2::jumpForce(const JumpSituation& j) const {
  const float zf = ziplama_factor, gk = ziplama_factorGK_;
  const float P = playerGoalAuterForce, V = vector3UpY, T = transformPower.z;
  const float s = static_cast<float>(j.side);
  const pg::Vec3 u = j.u, p = j.p, b = j.b;
  const bool inOwnGoalZone = j.side > 0 ? p.z < -8.6f : p.z > 8.6f;
  const bool ballAhead = j.side > 0 ? b.z > p.z : b.z < p.z;
  // Mashing close to a low ball gives no push at all: ahead by at most 5 and below 2.5 high. The
  // own goal zone is tested earlier and wins over this.
  const bool mashingAtLowBall = j.mashing && ballAhead && std::abs(b.z - p.z) <= 5 && b.y < 2.5f;
  if (j.role == 1) {
    if (inOwnGoalZone) return pg::Vec3{0, gk * std::abs(u.y), s * gk * P};
    // Keeper only: with the ball behind, the lean's size counts but not its direction, so a
    // positive zf sends the keeper back towards the own goal.
    if (!ballAhead) return pg::Vec3{0, zf * std::abs(u.y), -s * zf * std::abs(u.z * V)};
    if (mashingAtLowBall) return std::nullopt;
    return pg::Vec3{0, zf * std::abs(u.y), zf * u.z * V};
  }
  if (inOwnGoalZone) return pg::Vec3{0, zf * std::abs(u.y), s * zf * P};
  if (mashingAtLowBall) return std::nullopt;
  return pg::Vec3{0, zf * std::abs(u.y), zf * u.z * T};
}

pg::Routine PlayerController2::jumpCoolDown() {
  jumpOnCD = true;
  co_await pg::wait(0.1f);
  jumpOnCD = false;
}

// Press and release tweens write the same two limits, so all four are stopped before new ones
// start; otherwise old and new would overwrite each other.
void PlayerController2::stopLegTweens() {
  legShootTween1.kill();
  legShootTween2.kill();
  legReleaseTween1.kill();
  legReleaseTween2.kill();
}

void PlayerController2::swingLeg() {
  stopLegTweens();
  // Tested after the tweens are stopped, so a press while stunned leaves the limits where they
  // were.
  if (isStunnedKafaPunch) return;
  const PlayerName* me = lookUp(gameObject().name);
  auto* joint = legJoint();
  if (!me || !joint) return;
  const float a = pitch();
  const bool tippedFarForward = me->side > 0 ? a > 65 && a < 90 : a > 270 && a < 295;
  // The leg is moved by shifting its allowed twist range, from -5..5 at rest to 98..100, or to
  // 36..38 in half the time when tipped far forward. The range narrows from 10 to 2 degrees on the
  // way, and low stays under high: halfway it is 46.5 to 52.5.
  const float low = tippedFarForward ? 36 : 98, high = tippedFarForward ? 38 : 100;
  const float seconds = tippedFarForward ? legShootTime * 0.5f : legShootTime;
  auto& tweens = pg::Tweens::of(scene());
  legShootTween2 = tweens.value([joint] { return joint->lowTwistLimit.limit; },
                                [this](float v) { LegMethodShoot2(v); }, low, seconds, this);
  legShootTween1 = tweens.value([joint] { return joint->highTwistLimit.limit; },
                                [this](float v) { LegMethodShoot1(v); }, high, seconds, this);
  if (!tippedFarForward)
    if (auto* fx = scene().findWithTag("effectSource"))
      if (auto* sounds = fx->getComponent<effectController>()) sounds->playJumpUp();
  isShootingNow = true;
}

// Not blocked by a stun, so a leg that was out when the figure got knocked down can still return.
void PlayerController2::KickRelease() {
  stopLegTweens();
  isShootingNow = false;
  auto* joint = legJoint();
  if (!joint) return;
  auto& tweens = pg::Tweens::of(scene());
  legReleaseTween2 = tweens.value([joint] { return joint->lowTwistLimit.limit; },
                                  [this](float v) { LegMethodRelease2(v); }, -5, legReleaseTime, this);
  legReleaseTween1 = tweens.value([joint] { return joint->highTwistLimit.limit; },
                                  [this](float v) { LegMethodRelease1(v); }, 5, legReleaseTime, this);
}

// The setters keep each limit's bounciness and contact distance.
void PlayerController2::LegMethodShoot1(float deger) {
  if (auto* joint = legJoint()) joint->highTwistLimit.limit = deger;
}

void PlayerController2::LegMethodShoot2(float deger) {
  if (auto* joint = legJoint()) joint->lowTwistLimit.limit = deger;
}

// --- physics step and frame upkeep -------------------------------------------------------------------

void PlayerController2::addBalanceTorques(float gain) {
  // Torque grows with the distance from upright and is equal and opposite on the two sides: 20 and
  // 340 give the same size with reversed sign. The caller must have checked r, and
  // balancePercentFactor must not be 0.
  const float a = pitch();
  if (strictlyInside(a, balanceUpLimits)) r->addTorque({gain * balance_factor * a / balancePercentFactor, 0, 0});
  if (strictlyInside(a, balanceDownLimits))
    r->addTorque({gain * -(balance_factor * (360 - a) / balancePercentFactor), 0, 0});
}

void PlayerController2::fixedUpdate() {
  if (!r || r->isKinematic()) return;
  // Three independent locks, and one closed lock is enough to stop the righting: the first belongs
  // to knockDown, the second to balanceToKickFuncChanger, the third to balanceFlagFuncChanger.
  if ((leftLegOnGround || rightLegOnGround) && balanceToBalance && balanceToBalance2 && balanceToBalance3)
    addBalanceTorques(1);
  // Mashing adds its torque on top, without asking for ground contact or open flags. isSpamming
  // changes only on a counted press or a reset, so it stays on after the last fast press.
  if (isSpamming && Top_) {
    const PlayerName* me = lookUp(gameObject().name);
    const float bz = Top_->transform().position().z, pz = transform().position().z;
    const bool ballAhead = me && (me->side > 0 ? bz > pz : bz < pz);
    if (ballAhead) addBalanceTorques(spammingBalanceForce);
  }
  // The caps below are skipped during a knock-down, so they don't cut its spin short.
  if (isStunnedKafaPunch) return;
  const pg::Vec3 w = r->angularVelocity();
  // The whole vector is replaced, which also wipes spin about y and z whenever the x cap is hit.
  if (w.x > maxAngular) r->setAngularVelocity({maxAngular, 0, 0});
  if (w.x < -maxAngular) r->setAngularVelocity({-maxAngular, 0, 0});
  pg::Vec3 v = r->velocity();
  if (std::abs(v.z) > maxVelocity) {
    v.z = std::clamp(v.z, -maxVelocity, maxVelocity);
    r->setVelocity(v);
  }
}

void PlayerController2::update() {
  if (r && centerOffMassChange && r->centerOfMass() != centerOffMass_) r->setCenterOfMass(centerOffMass_);
  // Only the parts that have a recorded mass: a scene whose two lists differ in
  // length must not read past the shorter one.
  const size_t parts = std::min(physicsParts_.size(), partsMassValue.size());
  for (size_t i = 0; i < parts; ++i) {
    auto* body = physicsParts_[i] ? physicsParts_[i]->getComponent<pg::Rigidbody>() : nullptr;
    if (!body) continue;
    // Computed from the recorded mass, not the current one, so the multiplier doesn't compound: 2
    // times a recorded 3 is 6 on each frame.
    const float mass = massMultiplier * partsMassValue[i];
    if (partsMassChange2 && mass > 0 && body->mass() != mass) body->setMass(mass);
    if (partsMassChange3) body->setMaxAngularVelocity(maxAng);
  }
  if (partsMassChange3 && r) r->setMaxAngularVelocity(maxAng);

  if (gameObject().name == "BluePlayer2" && r) {
    auto& in = pg::Input::of(engine());
    if (in.getDevKeyDown(pg::Key::Q)) r->addTorque({-16500, 0, 0});
    if (in.getDevKeyDown(pg::Key::W)) r->addTorque({16500, 0, 0});
  }

  const int team = side();
  const float a = pitch();
  // Leaning means between 10 and 80 or 90 degrees off upright, depending on the direction's
  // window: 10 to 90 one way, 270 to 350 the other, with the meaning swapped for red. A figure at
  // 5 or at 120 degrees leans neither way.
  const bool forwardWindow = a > 10 && a < 90, backWindow = a > 270 && a < 350;
  if (team > 0) {
    oneYatik = forwardWindow;
    arkayaYatik = backWindow;
  } else if (team < 0) {
    oneYatik = backWindow;
    arkayaYatik = forwardWindow;
  }

  if (shadowFollowEnabled && shadowProjector) {
    const pg::Vec3 p = transform().position();
    const pg::Vec3 f = shadowProjectorFollowVector;
    // The shadow slides by the figure's height on x and z and stays just above y = 0: with a zero
    // follow vector, a figure at (3, 2, 4) has it at (1, 0.01, 2).
    shadowProjector->transform().setPosition({p.x - p.y - f.x, 0.01f, p.z - p.y - f.z});
  }
}

// --- resets, freezes, knock-downs ----------------------------------------------------------------------

void PlayerController2::eachBody(bool kinematic) {
  for (auto& part : physicsParts_)
    if (auto* body = part ? part->getComponent<pg::Rigidbody>() : nullptr) body->setKinematic(kinematic);
  if (r) r->setKinematic(kinematic);
}

void PlayerController2::resetPlayerPhysicsValues() {
  // Each switch drops the body's motion.
  eachBody(true);
  eachBody(false);
  if (r) {
    r->setVelocity({0, 0, 0});
    r->setAngularVelocity({0, 0, 0});
  }
  transform().setRotation(pg::identityQuat());
  // The limbs go back to their rest pose under the body, so a reset player stands upright.
  for (size_t i = 0; i < physicsParts_.size() && i < restPoses_.size(); ++i)
    if (physicsParts_[i] && physicsParts_[i]->transform().parent() == &transform())
      physicsParts_[i]->transform().setLocalPosition(restPoses_[i].first);
  for (size_t i = 0; i < physicsParts_.size() && i < restPoses_.size(); ++i)
    if (physicsParts_[i] && physicsParts_[i]->transform().parent() == &transform())
      physicsParts_[i]->transform().setLocalRotation(restPoses_[i].second);
  // A stopped knockDown doesn't reach its last lines, so the stun is cleared and balanceToBalance
  // reopened here.
  stopCoroutine("knockDown");
  isStunnedKafaPunch = false;
  isSpammingTime1 = isSpammingTime2 = 0;
  balanceToBalance = true;
  isSpammingTurn1 = true;
  isSpammingTurn2 = isSpamControlStarted = isSpamming = false;
  // For 0.3 s after a reset, balanceFlagFuncChanger can't close balanceToBalance3, so jumps don't
  // pause the righting.
  startCoroutine(closeFlag(balanceToBalance4, 0.3f));
}

void PlayerController2::freezePlayer() { eachBody(true); }
void PlayerController2::unfreezePlayer() { eachBody(false); }

void PlayerController2::yikilFunc() {
  // A hit during the stun is ignored and doesn't lengthen its 2 s.
  if (isStunnedKafaPunch) return;
  stopCoroutine("knockDown");
  startCoroutine("knockDown");
}

pg::Routine PlayerController2::knockDown() {
  if (auto* fx = scene().findWithTag("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>()) {
      sounds->PlaykafaPunch();
      sounds->PlaykafaPunch();
    }
  balanceToBalance = false;
  isStunnedKafaPunch = true;
  maxAngular = 5;
  // With a positive kafaHeadShotTorq the sign tips each side backwards: negative pitch for blue,
  // positive for red.
  if (r && side() != 0) r->addTorque({-static_cast<float>(side()) * kafaHeadShotTorq, 0, 0}, pg::ForceMode::Impulse);
  co_await pg::wait(2.0f);
  maxAngular = 1.85f;
  balanceToBalance = true;
  isStunnedKafaPunch = false;
}

// The flag is held by reference across the wait, so it must be a member, not a local. The changers
// below test their flag before starting, which keeps a second timer from overlapping the first and
// reopening it early.
pg::Routine PlayerController2::closeFlag(bool& flag, float seconds) {
  flag = false;
  co_await pg::wait(seconds);
  flag = true;
}

void PlayerController2::shootForceFuncChanger() {
  if (shootForceEnableFlag) startCoroutine(closeFlag(shootForceEnableFlag, 1.5f));
}

void PlayerController2::balanceFlagFuncChanger() {
  if (balanceToBalance3 && balanceToBalance4 && !oneYatik && !arkayaYatik)
    startCoroutine(closeFlag(balanceToBalance3, 0.3f));
}

void PlayerController2::balanceToKickFuncChanger() {
  if (balanceToBalance2) startCoroutine(closeFlag(balanceToBalance2, 0.5f));
}

// One figure's jump pauses the righting for 0.3 s on all listed figures that aren't leaning, not
// just on the jumper.
void PlayerController2::groundController() {
  isOnGroundCertainlyFlag = true;
  for (const auto& p : kPlayers)
    if (auto* o = scene().find(p.name))
      if (auto* pc = o->getComponent<PlayerController2>(); pc && !pc->oneYatik && !pc->arkayaYatik)
        pc->balanceFlagFuncChanger();
}

void PlayerController2::shootSoundFuncChanger() {
  // The flag lets one kick count once: further calls within 0.2 s are dropped before they pause
  // the righting or push again.
  if (!kickSoundEnableFlag) return;
  startCoroutine(closeFlag(kickSoundEnableFlag, 0.2f));
  balanceToKickFuncChanger();
  tekmeYedi(tekmeYemeFactor, 1, 1);
}

// Unlike the method above, this leaves the righting on and pushes the figure forwards.
void PlayerController2::shootFriendSoundFuncChanger() {
  if (!kickFriendSoundEnableFlag) return;
  startCoroutine(closeFlag(kickFriendSoundEnableFlag, 0.2f));
  tekmeYedi(tekmeYemeFactor, 1, -1);
}

// percent divides, so a larger value weakens the hit, and 0 is refused. With force.z = 4 and
// percent = 2, Direction 1 gives blue -2 and red +2 along z plus a torque; Direction -1 gives blue
// +2 and red -2, along z alone and without torque.
void PlayerController2::tekmeYedi(pg::Vec3 force, float percent, int Direction) {
  const int team = side();
  if (!r || team == 0 || percent == 0) return;
  const float s = static_cast<float>(team);
  if (Direction == 1) {
    r->addForce(-s * force / percent);
    r->addTorque({-s * tekmeTorque / percent, 0, 0});
  } else if (Direction == -1) {
    r->addForce({0, 0, s * force.z / percent});
  }
}

}  // namespace game
