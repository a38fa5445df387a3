/*
 * Drives a figure by hinge motors on its arms and a righting torque on its body. Each frame keeps
 * one order: righting, then key press and release, then the merge of both leg flags into
 * onGraound, so torque and hop act on the contact known at the end of the frame before. Leg
 * sensors write those flags from collision callbacks, and an arriving punch turns righting off
 * until a timed routine restores it. The two ball helpers, a slowing zone and a kicker, share one
 * pattern: a hit starts a routine that drops a ready flag for one second.
 */
#include "classic_soccer/PlayerScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classic_soccer/effectController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {

constexpr float kMaxSpin = 20;  // degrees per second

pg::GameObject* child(pg::GameObject& root, const char* path) {
  auto* t = root.transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

// Unit vector along the body's own up axis, from its rotation in degrees: 0 gives (0, 1) and 90
// gives (-1, 0).
pg::Vec2 upOf(const pg::Rigidbody2D& body) {
  const float r = body.rotation() * 3.14159265f / 180.0f;
  return {-std::sin(r), std::cos(r)};
}

}  // namespace

const pg::RoutineTable* PlayerScript::routineTable() const {
  using S = PlayerScript;
  // Built once and shared by all figures. Routines are started by these strings, so "SleepCD" here
  // must match the name PunchArrived passes.
  static const pg::RoutineTable table{
      pg::entry("LeftHit", &S::LeftHit),     pg::entry("RightHit", &S::RightHit),
      pg::entry("LeftPull", &S::LeftPull),   pg::entry("RightPull", &S::RightPull),
      pg::entry("PunchIt", &S::PunchIt),     pg::entry("PullIt", &S::PullIt),
      pg::entry("HaciYatmaz", &S::HaciYatmaz), pg::entry("PunchArrived", &S::PunchArrived),
      pg::entry("SleepCD", &S::SleepCD),
  };
  return &table;
}

void PlayerScript::start() {
  if (auto* b = gameObject().getComponent<pg::Rigidbody2D>()) b->setCenterOfMass({0, -3});
  rightUpperArm = child(gameObject(), "RightArm");
  rightDownArm = child(gameObject(), "RightArm/Leg1");
  leftUpperArm = child(gameObject(), "LeftArm");
  leftDownArm = child(gameObject(), "LeftArm/Leg1");
  mouth = child(gameObject(), "Head/Mouth");
  for (auto* part : {rightDownArm.get(), rightUpperArm.get()})
    if (auto* h = part ? part->getComponent<pg::HingeJoint2D>() : nullptr) h->useMotor = true;
  armMotors(rightDownArm.get(), rightUpperArm.get(), -100, 100);
  armMotors(leftDownArm.get(), leftUpperArm.get(), -100, 100);
}

void PlayerScript::setHinge(pg::GameObject* part, float speed) {
  auto* h = part ? part->getComponent<pg::HingeJoint2D>() : nullptr;
  if (!h) return;
  // normalMotor is a scratch value rewritten for each joint, so both fields are set before it is
  // assigned. A sign of -1 mirrors the swing: 900 becomes -900.
  normalMotor.motorSpeed = speed * static_cast<float>(sign);
  normalMotor.maxMotorTorque = 100;
  h->motor = normalMotor;
}

void PlayerScript::armMotors(pg::GameObject* lower, pg::GameObject* upper, float lowerSpeed, float upperSpeed) {
  setHinge(lower, lowerSpeed);
  setHinge(upper, upperSpeed);
}

void PlayerScript::showMouth(int index) {
  // A short list is no error: the key release asks for entry 1, and with fewer than two names the
  // mouth keeps its sprite.
  if (index < 0 || index >= static_cast<int>(mouths.size())) return;
  if (auto* s = mouth ? mouth->getComponent<pg::Sprite>() : nullptr) s->spriteName = mouths[index];
}

void PlayerScript::update() {
  // While asleep the figure gets neither the righting torque nor the spin cap.
  if (!sleepOnGraund) HaciYatmaz();
  auto& input = pg::Input::of(engine());
  if (input.getKeyDown(pg::Key::RightArrow)) {
    lor = !lor;
    if (!mouths.empty()) showMouth(random().range(0, static_cast<int>(mouths.size())));
    LeftHit();
    RightHit();
    punching = true;
    if (onGraound)
      if (auto* b = gameObject().getComponent<pg::Rigidbody2D>()) {
        const pg::Vec2 up = upOf(*b);
        // The hop follows the body's lean, but the absolute value keeps it from pushing downwards.
        // At 30 degrees the force is about (-1500, 2598); at 150 degrees, where up.y is negative,
        // it is the same.
        b->addForce({up.x * 3000, std::abs(up.y) * 3000});
      }
  }
  if (input.getKeyUp(pg::Key::RightArrow)) {
    RightPull();
    LeftPull();
    punching = false;
    showMouth(1);
  }
  // Read by the next frame's righting step.
  onGraound = leftOnGraund || rightOnGraound;
}

void PlayerScript::HaciYatmaz() {
  auto* b = gameObject().getComponent<pg::Rigidbody2D>();
  if (!b) return;
  lastBalanceTorque = 0;
  // The torque grows with the lean and turns against it: 50 degrees gives 50 / 10 * -70 = -350,
  // and 300 degrees, 60 short of a full turn, gives 60 / 10 * 70 = 420. From 100 to 260 the figure
  // lies too far over and gets none.
  if (onGraound) {
    const float z = b->rotation();
    if (z > 0 && z < 100)
      lastBalanceTorque = z / 10 * -70;
    else if (z > 260 && z < 360)
      lastBalanceTorque = (360 - z) / 10 * 70;
    if (lastBalanceTorque != 0) b->addTorque(lastBalanceTorque);
  }
  // The cap holds in the air too, where no torque is added.
  b->setAngularVelocity(std::clamp(b->angularVelocity(), -kMaxSpin, kMaxSpin));
}

void PlayerScript::PunchArrived() {
  // Raised here, ahead of the routine, so the next update already skips righting. SleepCD lowers
  // it after a random 1 to 3 seconds.
  sleepOnGraund = true;
  startCoroutine("SleepCD");
}

pg::Routine PlayerScript::SleepCD() {
  co_await pg::wait(random().range(1.0f, 3.0f));
  sleepOnGraund = false;
}

// --- leg sensors --------------------------------------------------------------------------------------

void LegGraundCheck::setLeg(bool down) {
  // The sensor may sit several levels below the figure. The nearest ancestor with a PlayerScript
  // gets the report; with none, the contact is dropped.
  for (auto* o = gameObject().parent(); o; o = o->parent())
    if (auto* ps = o->getComponent<PlayerScript>()) {
      LeftOrLeg ? ps->setLeftOnGraund(down) : ps->setRightOnGraound(down);
      return;
    }
}

void LegGraundCheck::onCollisionEnter2D(const pg::Collision2D& c) {
  if (c.gameObject && c.gameObject->tag == "ground") setLeg(true);
}

void LegGraundCheck::onCollisionExit2D(const pg::Collision2D& c) {
  if (c.gameObject && c.gameObject->tag == "ground") setLeg(false);
}

// --- ball helpers --------------------------------------------------------------------------------------

const pg::RoutineTable* areaEffector::routineTable() const {
  static const pg::RoutineTable table{pg::entry("effectPause", &areaEffector::effectPause)};
  return &table;
}

void areaEffector::start() {
  rightEffect = leftEffect = true;
  rightFirstHit_inNewRound = leftFirstHit_inNewRound = false;
}

void areaEffector::onTriggerEnter2D(pg::Collider2D& other) {
  const std::string& zone = gameObject().name;
  const bool right = zone == "areaEffectorRight";
  if ((!right && zone != "areaEffectorLeft") || other.gameObject().name != "Top") return;
  // References pick this side's pair of flags, so the lines below write the members themselves.
  bool& effect = right ? rightEffect : leftEffect;
  bool& firstHit = right ? rightFirstHit_inNewRound : leftFirstHit_inNewRound;
  if (!effect) return;
  if (!firstHit) {
    firstHit = true;  // the first entry after start passes at full speed
    return;
  }
  startCoroutine("effectPause", right);
  auto* top = scene().find("Top");
  // Dividing both components keeps the direction: (7.2, -3.6) becomes (2, -1).
  if (auto* rb = top ? top->getComponent<pg::Rigidbody2D>() : nullptr) rb->setVelocity(rb->velocity() / 3.6f);
}

pg::Routine areaEffector::effectPause(bool right) {
  bool& effect = right ? rightEffect : leftEffect;
  effect = false;
  co_await pg::wait(1);
  effect = true;
}

const pg::RoutineTable* shooterShoot::routineTable() const {
  static const pg::RoutineTable table{pg::entry("reload", &shooterShoot::reload)};
  return &table;
}

void shooterShoot::tint(pg::Color c) {
  auto* t = transform().find("New Sprite");
  if (auto* s = t ? t->gameObject().getComponent<pg::Sprite>() : nullptr) s->color = c;
}

void shooterShoot::start() {
  canShoot = true;
  tint(greenColor);
}

void shooterShoot::onCollisionEnter2D(const pg::Collision2D& c) {
  // canShoot stays false during the reload, so a ball bouncing on the kicker gets no second push
  // in that second.
  if (!canShoot || !c.gameObject || c.gameObject->name != "Top") return;
  if (auto* fx = scene().find("effectSource"))
    if (auto* sounds = fx->getComponent<effectController>())
      for (int i = 0; i < 4; ++i) sounds->PotayaCarpma();
  // "shooterLeft" throws to the right, a kicker of another name to the left, with equal lift.
  if (c.rigidbody) c.rigidbody->addForce({gameObject().name == "shooterLeft" ? 260.0f : -260.0f, 350});
  tint(redColor);
  startCoroutine("reload");
}

pg::Routine shooterShoot::reload() {
  canShoot = false;
  co_await pg::wait(1);
  tint(greenColor);
  canShoot = true;
}

}  // namespace game
