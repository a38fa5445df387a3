/*
 * Drives one figure made of 2D bodies and hinge joints. Space edges call KickHold and KickRelease,
 * which meet in driveLimbs, where motor speeds are set and copied onto the hinges. GroundCheck
 * writes the two foot flags on its parent's controller, and those flags decide whether a press
 * jumps and whether the physics step adds righting torque. At the start a short kick and release
 * is run, so the motors reach the hinges without waiting for a key.
 */
#include "classic_soccer/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classic_soccer/effectController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace game {

namespace {

// A child by name or path ("" the object itself).
pg::GameObject* part(pg::GameObject& root, const char* name) {
  if (!*name) return &root;
  auto* t = root.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

constexpr float kMaxSpin = 7;  // degrees per second

effectController* soundsOf(pg::Scene& s) {
  auto* o = s.find("effectSource");
  return o ? o->getComponent<effectController>() : nullptr;
}

// The body's up direction in the plane.
pg::Vec2 upOf(const pg::Rigidbody2D& body) {
  // Degrees become radians, and (0, 1) is turned by that angle: 0 gives (0, 1), 90 gives (-1, 0).
  const float r = body.rotation() * 3.14159265f / 180.0f;
  return {-std::sin(r), std::cos(r)};
}

}  // namespace

const pg::RoutineTable* PlayerController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("KickHold", &PlayerController::KickHold),
      pg::entry("KickRelease", &PlayerController::KickRelease),
      pg::entry("balance_to_balance", &PlayerController::balance_to_balance),
      pg::entry("freezePlayer", &PlayerController::freezePlayer),
      pg::entry("unfreezePlayer", &PlayerController::unfreezePlayer),
      pg::entry("resetPlayerPhysicsValues", &PlayerController::resetPlayerPhysicsValues),
      pg::entry("startfixer", &PlayerController::startfixer),
      pg::entry("PlayerControllerCD", &PlayerController::PlayerControllerCD),
  };
  return &table;
}

pg::Rigidbody2D* PlayerController::body() { return gameObject().getComponent<pg::Rigidbody2D>(); }

void PlayerController::onEnable() {
  if (auto* b = body()) b->setCenterOfMass({0.3f, -1});
}

void PlayerController::start() {
  // The torque limits come before startfixer because driveLimbs copies whole motor structs to the
  // hinges, torque included.
  motor2d.maxMotorTorque = 400;
  motor2del1.maxMotorTorque = motor2del2.maxMotorTorque = 70;
  startCoroutine("startfixer");
}

pg::Routine PlayerController::startfixer() {
  KickHold();
  co_await pg::wait(0.05f);
  KickRelease();
}

void PlayerController::update() {
  auto& input = pg::Input::of(engine());
  if (input.getKeyDown(pg::Key::Space)) KickHold();
  if (input.getKeyUp(pg::Key::Space)) KickRelease();
}

void PlayerController::fixedUpdate() { balance_to_balance(); }

void PlayerController::KickHold() {
  auto* b = body();
  // A press in the air or within the 0.1 s cooldown skips the jump but still swings the limbs
  // below.
  if (b && !jumpOnCD && (leftOnGround || rightOnGround)) {
    const pg::Vec2 up = upOf(*b);
    // With a positive ziplama_factor, abs keeps the push upward even for a figure lying upside
    // down, while the sideways part follows the lean. At 30 degrees up is (-0.5, 0.87), so the
    // force is (-0.55, 0.87) times the factor; at its default of 0 there is no push.
    b->addForce({up.x * 1.1f * ziplama_factor, std::abs(up.y) * ziplama_factor});
    jumpOnCD = true;
    if (auto* fx = soundsOf(scene())) fx->PlayJump();
    startCoroutine("PlayerControllerCD");
  }
  driveLimbs(1);
}

void PlayerController::KickRelease() { driveLimbs(-1); }

pg::Routine PlayerController::PlayerControllerCD() {
  co_await pg::wait(0.1f);
  jumpOnCD = false;
}

// sign 1 is the kick, -1 its release.
void PlayerController::driveLimbs(float sign) {
  // Red's kick with guc_factor -1100 gives s = 1: speed 1100 for the leg and -1540 for the arms.
  // Its release flips both signs, and blue mirrors red. An object with another name keeps its old
  // speeds.
  const float g = guc_factor;
  const std::string& name = gameObject().name;
  const bool red = name == "RedPlayer1" || name == "RedPlayer2";
  const bool blue = name == "BluePlayer1" || name == "BluePlayer2";
  if (red || blue) {
    const float s = (red ? 1.0f : -1.0f) * sign;
    motor2d.motorSpeed = -g * s;
    motor2del1.motorSpeed = motor2del2.motorSpeed = 1.4f * g * s;
  }
  hingeJoints.clear();
  for (auto* h : gameObject().getComponents<pg::HingeJoint2D>()) hingeJoints.push_back(h);
  // Only the first figure of a side swings its arms.
  if (name == "RedPlayer1" || name == "BluePlayer1")
    for (auto& h : hingeJoints) {
      // An arm is recognised by the name of the body at the far end of the hinge; the leg's hinge,
      // by contrast, sits on tekmebacak itself.
      auto* other = h && h->connectedBody ? &h->connectedBody->gameObject() : nullptr;
      if (!other) continue;
      if (other->name == "LeftArm") h->motor = motor2del1;
      if (other->name == "RightArm") h->motor = motor2del2;
    }
  if (tekmebacak)
    if (auto* leg = tekmebacak->getComponent<pg::HingeJoint2D>()) leg->motor = motor2d;
}

void PlayerController::balance_to_balance() {
  auto* b = body();
  if (!b) return;
  lastBalanceTorque = 0;
  if (leftOnGround || rightOnGround) {
    const float z = b->rotation();
    // Torque grows with the lean and acts against it: with balance_factor -50, z = 20 gives -100
    // and z = 340 gives +100. From 100 to 260 there is none.
    if (z > 0 && z < 100)
      lastBalanceTorque = balance_factor * z / 10;
    else if (z > 260 && z < 360)
      lastBalanceTorque = balance_factor * (360 - z) / -10;
    if (lastBalanceTorque != 0) b->addTorque(lastBalanceTorque);
  }
  // The cap holds in the air too, where no righting torque is added.
  b->setAngularVelocity(std::clamp(b->angularVelocity(), -kMaxSpin, kMaxSpin));
}

void PlayerController::freezePlayer() {
  for (const char* name : {"LeftLeg", "LeftArm", "RightArm", "Head", ""}) {
    auto* o = game::part(gameObject(), name);
    if (auto* rb = o ? o->getComponent<pg::Rigidbody2D>() : nullptr) {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
    }
  }
  for (const char* name : {"LeftLeg", "LeftArm", "RightArm", "Head", "RightLeg", ""}) {
    auto* o = game::part(gameObject(), name);
    if (auto* rb = o ? o->getComponent<pg::Rigidbody2D>() : nullptr) rb->setKinematic(true);
  }
}

void PlayerController::unfreezePlayer() {
  for (const char* name : {"LeftLeg", "LeftArm", "RightArm", "Head", "RightLeg", ""}) {
    auto* o = game::part(gameObject(), name);
    auto* rb = o ? o->getComponent<pg::Rigidbody2D>() : nullptr;
    if (!rb) continue;
    if (std::string(name) != "RightLeg") {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
    }
    rb->setKinematic(false);
  }
}

void PlayerController::resetPlayerPhysicsValues() {
  for (const char* name : {"LeftLeg", "LeftArm", "RightArm", "Head"}) {
    auto* o = game::part(gameObject(), name);
    if (!o) continue;
    // Limbs are straightened relative to the body, then the body itself is turned upright below.
    // Positions stay as they are.
    o->transform().setLocalRotation(pg::identityQuat());
    if (auto* rb = o->getComponent<pg::Rigidbody2D>()) {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
    }
  }
  if (auto* b = body()) {
    b->setVelocity({0, 0});
    b->setAngularVelocity(0);
  }
  transform().setRotation(pg::identityQuat());
}

// --- foot sensors ---------------------------------------------------------------------------------------

void GroundCheck::setFoot(bool down) {
  // The sensor has to be a direct child of the figure; under another parent the report is dropped.
  auto* parent = gameObject().parent();
  auto* pc = parent ? parent->getComponent<PlayerController>() : nullptr;
  if (!pc) return;
  (isLeft ? pc->leftOnGround : pc->rightOnGround) = down;
}

// Stay repeats during contact, so a foot that leaves one of two Ground colliders is cleared by the
// exit and set again by the next stay.
void GroundCheck::onTriggerStay2D(pg::Collider2D& other) {
  if (other.gameObject().tag == "Ground") setFoot(true);
}

void GroundCheck::onTriggerExit2D(pg::Collider2D& other) {
  if (other.gameObject().tag == "Ground") setFoot(false);
}

}  // namespace game
