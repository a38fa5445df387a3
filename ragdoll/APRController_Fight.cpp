// The ragdoll's arms and the pushes it takes: the two-arm punch rhythm, the
// per-frame torso and reach targets, the dizzy marker on a thrown prop, the
// hazard push family with its one-shot flags, the bullet hit on a rider and
// the Racing crash sound.
#include <array>

#include "match/GameController.h"
#include "match/Seat.h"
#include "minigames/CombatController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {
// Pose targets are written as the four numbers (x, y, z, w); glm takes w first.
constexpr pg::Quat raw(float x, float y, float z, float w) { return pg::Quat(w, x, y, z); }

// One arm of the punch: its phase flag, its wound-up flag, its joints and poses.
struct PunchArm {
  bool APRController::*phase;
  bool APRController::*punching;
  pg::Ref<pg::Rigidbody> APRController::*hand;
  int upper, lower;
  pg::Quat windUpper, windLower, strikeUpper, strikeLower;
  bool right;
};
// punchForLeftArm drives the right arm and punchForRightArm the left.
const std::array<PunchArm, 2> kPunchArms{{
    {&APRController::punchForLeftArm, &APRController::punchingRight, &APRController::RightHand, apr::UpperRightArm,
     apr::LowerRightArm, raw(-0.62f, -0.51f, 0.02f, 1), raw(1.31f, 0.5f, -0.5f, 1), raw(0.74f, 0.04f, 0, 1),
     raw(0.2f, 0, 0, 1), true},
    {&APRController::punchForRightArm, &APRController::punchingLeft, &APRController::LeftHand, apr::UpperLeftArm,
     apr::LowerLeftArm, raw(0.62f, -0.51f, 0.02f, 1), raw(-1.31f, 0.5f, 0.5f, 1), raw(-0.74f, 0.04f, 0, 1),
     raw(-0.2f, 0, 0, 1), false},
}};

constexpr float kPunchPhaseSeconds = 1.0f;
constexpr float kArmReturnSeconds = 0.3f;
constexpr float kCrashSoundGap = 0.35f;
constexpr float kCrashSoundVolume = 0.35f;
}  // namespace

// --- punch --------------------------------------------------------------------------------

pg::Routine APRController::punchLoop() {
  punchForLeftArm = true;
  punchForRightArm = false;
  co_await pg::wait(kPunchPhaseSeconds);
  punchForLeftArm = false;
  punchForRightArm = true;
  co_await pg::wait(kPunchPhaseSeconds);
  startNamedRoutine("punchLoop");
}

void APRController::PlayerPunch() {
  const Seat* seat = ownSeat();
  if (!seat || !canPunch2 || prefs().getInt(seat->joystickKey("isPressed")) != 1) return;
  // Wind-up and strike test the same flags, so an arm never does both in one frame.
  for (const PunchArm& arm : kPunchArms) {
    bool& punching = this->*arm.punching;
    const bool phase = this->*arm.phase;
    if (!punching && phase) {
      punching = true;
      setJointTarget(arm.upper, arm.windUpper);
      setJointTarget(arm.lower, arm.windLower);
    } else if (punching && !phase) {
      punching = false;
      setJointTarget(arm.upper, arm.strikeUpper);
      setJointTarget(arm.lower, arm.strikeLower);
      if (Root) {
        const pg::Vec3 impulse = Root->transform().forward() * punchForce;
        if (auto* hand = (this->*arm.hand).get()) hand->addForce(impulse, pg::ForceMode::Impulse);
        if (auto* torso = bodyOf(apr::Body)) torso->addForce(impulse, pg::ForceMode::Impulse);
      }
      startCoroutine(armReturn(arm.right));
    }
  }
}

pg::Routine APRController::armReturn(bool right) {
  co_await pg::wait(kArmReturnSeconds);
  const std::string& keyName = right ? punchRight : punchLeft;
  const pg::Key key = keyName.empty() ? pg::Key::None : pg::keyForChar(keyName.front());
  if (key != pg::Key::None && pg::Input::of(engine()).getKey(key)) co_return;
  if (right) {
    setJointTarget(apr::UpperRightArm, UpperRightArmTarget);
    setJointTarget(apr::LowerRightArm, LowerRightArmTarget);
  } else {
    setJointTarget(apr::UpperLeftArm, UpperLeftArmTarget);
    setJointTarget(apr::LowerLeftArm, LowerLeftArmTarget);
  }
}

// --- torso and reach --------------------------------------------------------------------------

void APRController::PlayerReach() {
  if (canBodyBend) {
    for (float* f : {&bodyBendFactorFrontBack, &bodyBendFactorRightLeft, &bodyBendFactorRightLeftExtended})
      *f = std::clamp(*f, -0.9f, 0.9f);
    setJointTarget(apr::Body, raw(bodyBendFactorFrontBack, bodyBendFactorRightLeft, bodyBendFactorRightLeftExtended, 1));
  } else {
    setJointTarget(apr::Body, raw(0, 0, 0, 1));
  }
  if (canPunch2) return;  // punching maps own the arms
  if (reachLeftFlag) {
    armBendFactorFrontBack = std::clamp(armBendFactorFrontBack, -1.2f, 1.2f);
    const float a = armBendFactorFrontBack;
    setJointTarget(apr::UpperLeftArm, raw(-0.58f - a, -0.88f - a, -0.8f, 1));
  }
  if (reachRightFlag) {
    armBendFactorFrontBack = std::clamp(armBendFactorFrontBack, -1.2f, 1.2f);
    const float a = armBendFactorFrontBack;
    setJointTarget(apr::UpperRightArm, raw(0.58f + a, -0.88f - a, 0.8f, 1));
  }
}

void APRController::objectThrowingPhase(pg::GameObject* throwingObj) {
  auto* tpl = thisSunnedParticle.get();
  if (!throwingObj || !tpl) return;
  auto* copy = scene().instantiate(*tpl, pg::Vec3(0, 0, 0), pg::identityQuat());
  copy->transform().setParent(&throwingObj->transform(), true);
  copy->transform().setLocalPosition(tpl->transform().localPosition());
  copy->transform().setLocalScale(copy->transform().localScale() * 0.5f);
  copy->setActive(true);
  // The marker shows the throw, not the prop's life.
  scene().destroy(copy, 2.0f);
}

// --- knock-backs -----------------------------------------------------------------------------

// The push is shared among the parts by their mass: the body gains the
// momentum a push on one part would give it, but no part is jerked ahead of
// the rest. A root or torso alone jerked ten times faster than its limbs whips
// them (a limp forearm then spins at 200-300 rad/s) and opens their joints.
void APRController::addWholeBodyForce(pg::Vec3 force) {
  std::array<pg::Rigidbody*, apr::PartCount + 2> bodies{};
  float mass = 0;
  for (int i = 0; i < apr::PartCount; ++i) bodies[i] = bodyOf(i);
  bodies[apr::PartCount] = RightHand.get();
  bodies[apr::PartCount + 1] = LeftHand.get();
  for (auto* rb : bodies)
    if (rb) mass += rb->mass();
  if (mass <= 0) return;
  for (auto* rb : bodies)
    if (rb) rb->addForce(force * (rb->mass() / mass));
}

// A continuous force, so it acts for one physics step; pads and launchers
// sound like pads, every other push like a hit.
void APRController::pushRoot(pg::Vec3 force, bool stunSound) {
  addWholeBodyForce(force);
  if (stunSound)
    playStunSound();
  else
    PlayJumpPadSound();
}

void APRController::PlayerForcedJump(float jumpForce) { pushRoot({0, jumpForce, 0}, false); }
void APRController::PlayerForcedShooter(pg::Vec3 shootForce) { pushRoot(shootForce, false); }
void APRController::PlayerForcedSlidingObject(pg::Vec3 shootForce) { pushRoot(shootForce, true); }
void APRController::PlayerForcedPendulum(pg::Vec3 shootForce) { pushRoot(shootForce, true); }
void APRController::PlayerForcedBoxingGlove(pg::Vec3 shootForce) { pushRoot(shootForce, true); }
void APRController::PlayerForcedGiantBall(pg::Vec3 shootForce) { pushRoot(shootForce, true); }
void APRController::PlayerForcedBullet(pg::Vec3 shootForce) { pushRoot(shootForce, true); }
void APRController::PlayerForcedRoped(pg::Vec3 shootForce) { pushRoot(shootForce, true); }
void APRController::PlayerForcedCarHit(pg::Vec3 shootForce) { pushRoot(shootForce, true); }

void APRController::PlayJumpPadSound() {
  if (!effectsMuted()) playOneShot(jumpPadSound, jumpPadSoundVolume);
}

pg::Routine APRController::rearm(bool* flag, float seconds) {
  co_await pg::wait(seconds);
  *flag = true;
}
pg::Routine APRController::slidingObjectImpactFlagNum() { return rearm(&slidingObjectImpactFlag, 1.5f); }
pg::Routine APRController::pendulumImpactFlagNum() { return rearm(&pendulumImpactFlag, 1.5f); }
pg::Routine APRController::giantBallFlagNum() { return rearm(&giantBallImpactFlag, 1.5f); }
pg::Routine APRController::boxingGloveFlagNum() { return rearm(&boxingGloveImpactFlag, 1.5f); }
pg::Routine APRController::carDeadImpactFlagNum() { return rearm(&carDeadImpactFlag, 2.5f); }
pg::Routine APRController::playerDeadImpactFlagNum() { return rearm(&playerDeadImpactFlag, 2.5f); }
pg::Routine APRController::bulletHurtImpactFlagNum() { return rearm(&bulletHurtImpactFlag, 1.5f); }
pg::Routine APRController::playerCanGetFamageImpactFlagNum() { return rearm(&playerCanGetFamageImpactFlag, 1.5f); }
pg::Routine APRController::ropeImpactFlagNum() { return rearm(&ropeImpactFlag, 1.0f); }

// The bullet tests the rider's state and its own flag before it calls this.
void APRController::playerHitByBullet(pg::Vec3) {
  playPainSound();
  if (bulletHurtImpactFlag) {
    auto& r = random();
    const float a = r.range(-1.0f, 1.0f), b = r.range(-1.0f, 1.0f), c = r.range(-1.0f, 1.0f);
    PlayerForcedBullet({2 * 5000 * a, 2 * 5000 * b, 2 * 5000 * c});
    bulletHurtImpactFlag = false;
    startNamedRoutine("bulletHurtImpactFlagNum");
  }
  bool stunned = false;
  if (random().range(0.0f, 1.0f) <= 0.95f) {
    const float length = random().range(1.0f, 2.25f);
    if (!isRagdollStunned) {
      ragdollStunned(length);
      stunned = true;
    }
  }
  playContactSound(stunned);
  auto* combat = thisTankPlayerObject ? thisTankPlayerObject->getComponent<CombatController>() : nullptr;
  if (!combat) {
    pg::logLine(gameObject().name, ": bullet hit without a rider's CombatController; no life taken");
    return;
  }
  combat->redLifeBar(combat->combatPlayerLife);
  combat->combatPlayerLife -= 1;
}

void APRController::carHitObjectPlayCollider() {
  const float now = static_cast<float>(time().time());
  if (now - lastButtonClickCarCrash < kCrashSoundGap) return;
  if (effectsMuted()) return;
  const std::string* clip = randomClip(carCrashSounds);
  auto* holder = scene().find("Racing_SoundSource");
  auto* source = holder ? holder->getComponent<pg::AudioSource>() : nullptr;
  if (!clip) return;
  if (!source) {
    pg::logLine(gameObject().name, ": no \"Racing_SoundSource\" with an audio source for the crash sound");
    return;
  }
  source->playOneShot(*clip, kCrashSoundVolume);
  lastButtonClickCarCrash = now;
}

}  // namespace game
