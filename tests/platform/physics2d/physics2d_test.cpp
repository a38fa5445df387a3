/*
 * Runs the 2D physics components through whole scenes: contacts and triggers, a motorised hinge,
 * bodies on child objects, forces, and poses written by code. Scenes are built from a shared
 * ground and unit crates, then time is advanced through TestGame and the bodies are read back.
 * Contact events are gathered by a logging component placed on the objects of interest, whose list
 * is compared whole, so a repeated or stray event fails a test as surely as a lost one. Forces and
 * written poses take effect at a physics step, so frames have to run before they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics2d/Physics2D.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// Writes enter and exit events down in order with the other object's name, trigger events under a
// "t" prefix. It hears the contacts of the object it sits on, so both sides of a contact can carry
// one.
class Log2D : public pg::Behaviour, public pg::Contact2DHandler {
 public:
  PG_COMPONENT(Log2D)
  std::vector<std::string> calls;
  // Stays arrive again and again while a contact lasts, so they are counted apart; in the list
  // they would make exact comparison depend on the number of steps.
  int stays = 0, triggerStays = 0;
  // Keeps the latest enter for checks made after the callback has returned.
  pg::Collision2D lastEnter;
  void onCollisionEnter2D(const pg::Collision2D& c) override {
    calls.push_back("enter:" + c.gameObject->name);
    lastEnter = c;
  }
  void onCollisionStay2D(const pg::Collision2D&) override { ++stays; }
  void onCollisionExit2D(const pg::Collision2D& c) override { calls.push_back("exit:" + c.gameObject->name); }
  void onTriggerEnter2D(pg::Collider2D& c) override { calls.push_back("tenter:" + c.gameObject().name); }
  void onTriggerStay2D(pg::Collider2D&) override { ++triggerStays; }
  void onTriggerExit2D(pg::Collider2D& c) override { calls.push_back("texit:" + c.gameObject().name); }
};

// One unit high and centred at -0.5, so the top surface is at y = 0 and a resting box's height is
// half its own size.
pg::GameObject* ground2D(pg::Scene& s) {
  auto* g = s.create("Ground");
  g->tag = "Ground";
  g->transform().setPosition({0, -0.5f, 0});
  g->addComponent<pg::BoxCollider2D>()->size = {40, 1};
  return g;
}

// The box keeps its default size, one unit a side. The z of 3 is there so that a test can see
// whether the 2D step disturbs it.
pg::Rigidbody2D* crate2D(pg::Scene& s, const std::string& name, pg::Vec2 at) {
  auto* o = s.create(name);
  o->transform().setPosition({at.x, at.y, 3});
  o->addComponent<pg::BoxCollider2D>();
  return o->addComponent<pg::Rigidbody2D>();
}

}  // namespace

TEST(Physics2D, ABoxLandsOnTheGroundAndReportsTheContact) {
  TestGame game(bareOptions());
  pg::Rigidbody2D* rb = nullptr;
  Log2D *boxLog = nullptr, *groundLog = nullptr;
  game.loadBuilt("Land", [&](pg::Scene& s) {
    groundLog = ground2D(s)->addComponent<Log2D>();
    rb = crate2D(s, "Crate", {0, 3});
    boxLog = rb->gameObject().addComponent<Log2D>();
  });
  // The crate's underside falls 2.5 units. At a gravity of 9.81 that takes about 0.7 s, which
  // leaves more than a second of resting contact to gather stays.
  game.scaledSeconds(2);
  pg::Vec3 p = rb->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "resting on the ground";
  EXPECT_EQ(p.z, 3.0f) << "2D physics leaves z alone";
  EXPECT_EQ(boxLog->calls, (std::vector<std::string>{"enter:Ground"}));
  EXPECT_EQ(groundLog->calls, (std::vector<std::string>{"enter:Crate"}));
  EXPECT_GT(boxLog->stays, 30);
  ASSERT_FALSE(boxLog->lastEnter.contacts.empty());
  // The normal points towards the object that receives the event: up, for a box lying on the
  // ground.
  EXPECT_NEAR(boxLog->lastEnter.contacts[0].normal.y, 1.0f, 1e-3f);
  // This is the speed of approach before the contact stopped the box, which is why it is far from
  // zero although the box ends at rest.
  EXPECT_LT(boxLog->lastEnter.relativeVelocity.y, -4.0f);
  EXPECT_EQ(boxLog->lastEnter.gameObject->tag, "Ground");

  rb->transform().setPosition({0, 4, 3});
  // Long enough for the exit to be reported, yet too short for the crate to fall back from y = 4
  // and add a second enter.
  game.scaledSeconds(0.1);
  EXPECT_EQ(boxLog->calls, (std::vector<std::string>{"enter:Ground", "exit:Ground"}));
}

TEST(Physics2D, AWheelOnAHingeMotorTurns) {
  TestGame game(bareOptions());
  pg::Rigidbody2D *wheel = nullptr, *cart = nullptr;
  pg::HingeJoint2D* hinge = nullptr;
  game.loadBuilt("Wheel", [&](pg::Scene& s) {
    ground2D(s);
    // The cart plays no part in the hinge. It starts with its top at 1.5, below the wheel's lowest
    // point at 2.5, so the two do not touch.
    cart = crate2D(s, "Cart", {0, 1});
    cart->setFreezeRotation(true);
    auto* w = s.create("Wheel");
    w->transform().setPosition({0, 3, 0});
    w->addComponent<pg::CircleCollider2D>()->radius = 0.5f;
    wheel = w->addComponent<pg::Rigidbody2D>();
    // Without gravity the motor is the one thing turning the wheel, and the pin has no weight to
    // carry.
    wheel->setGravityScale(0);
    hinge = w->addComponent<pg::HingeJoint2D>();  // to the world
    hinge->useMotor = true;
    hinge->motor = {180, 1000};
  });
  game.scaledSeconds(1);
  EXPECT_NEAR(wheel->angularVelocity(), 180.0f, 1.0f);
  EXPECT_NEAR(hinge->jointSpeed(), 180.0f, 1.0f);
  EXPECT_GT(hinge->jointAngle(), 150.0f) << "counter-clockwise, about a half turn in a second";
  EXPECT_NEAR(wheel->position().y, 3.0f, 1e-3f) << "pinned where it was";
  float eulerZ = pg::eulerAngles(wheel->transform().rotation()).z;
  EXPECT_NEAR(eulerZ, wheel->rotation(), 0.5f) << "the transform turns with the body";

  // Changed on a live joint. The wheel stands near 180 degrees, and a second at -90 would take it
  // to about 90, so stopping at 100 shows the lower limit at work.
  hinge->motor.motorSpeed = -90;
  hinge->useLimits = true;
  hinge->limits = {100, 120};
  game.scaledSeconds(1);
  EXPECT_NEAR(hinge->jointAngle(), 100.0f, 1.5f) << "turned back to the lower limit";
}

TEST(Physics2D, TriggerStayAndExitAndBodiesOfChildObjects) {
  TestGame game(bareOptions());
  Log2D* sensor = nullptr;
  pg::Rigidbody2D *figure = nullptr, *arm = nullptr;
  game.loadBuilt("Sensor", [&](pg::Scene& s) {
    ground2D(s);
    // A figure with an arm body on a child object, pinned to it; a foot sensor under the body.
    auto* body = s.create("Figure");
    body->transform().setPosition({0, 2, 0});
    body->addComponent<pg::BoxCollider2D>()->size = {0.6f, 1};
    figure = body->addComponent<pg::Rigidbody2D>();
    // Set before the arm and foot are added; the check below shows that the extra child objects do
    // not make the figure's centre of mass be worked out afresh.
    figure->setCenterOfMass({0.1f, -0.3f});
    figure->setFreezeRotation(true);
    auto* armObj = s.create("LeftArm", body);
    armObj->transform().setLocalPosition({0.6f, 0, 0});
    armObj->addComponent<pg::BoxCollider2D>()->size = {0.4f, 0.2f};
    // A body on a child object is simulated as its own body even though its transform hangs under
    // the figure's.
    arm = armObj->addComponent<pg::Rigidbody2D>();
    auto* h = body->addComponent<pg::HingeJoint2D>();
    h->connectedBody = arm;
    // The arm is centred at 0.6 and 0.4 wide, so the pin sits at its inner edge: 0.6 - 0.2 = 0.4.
    h->anchor = {0.4f, 0};
    auto* foot = s.create("FootSensor", body);
    // The foot has no body of its own and moves with the figure. Standing, the figure's centre is
    // at 0.5, so the sensor is centred at -0.1 and reaches from -0.25 to 0.05, across the ground's
    // surface.
    foot->transform().setLocalPosition({0, -0.6f, 0});
    auto* c = foot->addComponent<pg::CircleCollider2D>();
    c->radius = 0.15f;
    c->isTrigger = true;
    sensor = foot->addComponent<Log2D>();
  });
  game.scaledSeconds(2);
  EXPECT_EQ(sensor->calls, (std::vector<std::string>{"tenter:Ground"}));
  EXPECT_GT(sensor->triggerStays, 10) << "stays while the ground is in the sensor";
  EXPECT_NEAR(figure->centerOfMass().x, 0.1f, 1e-5f);
  // The offset can be taken straight down in world space because the figure's rotation is frozen.
  EXPECT_NEAR(figure->worldCenterOfMass().y, figure->position().y - 0.3f, 1e-4f);
  auto hinges = figure->gameObject().getComponents<pg::HingeJoint2D>();
  ASSERT_EQ(hinges.size(), 1u);
  EXPECT_EQ(hinges[0]->connectedBody->gameObject().name, "LeftArm");
  EXPECT_LT(arm->position().y, 2.2f) << "the arm body moves on its own, held by the pin";
  // Lifts the sensor well clear; in 0.1 s the figure cannot fall back far enough to enter again.
  figure->transform().setPosition({0, 6, 0});
  game.scaledSeconds(0.1);
  EXPECT_EQ(sensor->calls, (std::vector<std::string>{"tenter:Ground", "texit:Ground"}));
}

TEST(Physics2D, ForcesGravityScaleAndBadInput) {
  TestGame game(bareOptions());
  pg::Rigidbody2D *floaty = nullptr, *pushed = nullptr;
  game.loadBuilt("Forces", [&](pg::Scene& s) {
    floaty = crate2D(s, "Floaty", {0, 10});
    floaty->setGravityScale(0);
    pushed = crate2D(s, "Pushed", {5, 10});
    pushed->setGravityScale(0);
    pushed->setMass(2);
  });
  game.frames(2);
  pushed->addForce({4, 0}, pg::ForceMode2D::Impulse);
  // The velocity does not change at the call, so code that reads it right after a push still sees
  // the old value.
  EXPECT_EQ(pushed->velocity(), pg::Vec2(0)) << "queued for the next step";
  game.scaledSeconds(1);
  EXPECT_NEAR(floaty->position().y, 10.0f, 1e-4f) << "gravity scale 0 floats";
  EXPECT_NEAR(pushed->velocity().x, 2.0f, 1e-3f) << "an impulse of 4 on 2 kg";
  // Each of the three bad calls below is refused with one log line and keeps the former value. The
  // frames that follow must log nothing more, which would show that a NaN had got into the
  // simulation.
  pg::Log::Capture log;
  pushed->addForce({std::nanf(""), 0});
  pushed->setMass(0);
  pushed->setVelocity({0, std::nanf("")});
  game.frames(3);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(pushed->mass(), 2.0f);
  EXPECT_TRUE(std::isfinite(pushed->position().x));
}

// A pose written by code reads back as written, however far it is from the last
// one: a kinematic body is swept there, a dynamic one placed.
TEST(Physics2D, APoseWrittenByCodeReadsBackAtAnyAngle) {
  TestGame game(bareOptions());
  pg::Rigidbody2D *byTransform = nullptr, *byMove = nullptr, *dynamic = nullptr;
  game.loadBuilt("Turns", [&](pg::Scene& s) {
    byTransform = crate2D(s, "ByTransform", {-10, 10});
    byTransform->setKinematic(true);
    byMove = crate2D(s, "ByMove", {0, 10});
    byMove->setKinematic(true);
    dynamic = crate2D(s, "Dynamic", {10, 10});
    dynamic->setGravityScale(0);
  });
  game.frames(1);
  // What is read is the written angle brought into 0 to 360: -30 reads 330, and -270 reads 90.
  struct Row {
    float written, read;
  };
  // Each row turns from the one before, so small, large and reversing turns all occur.
  for (Row r : {Row{0, 0}, Row{50, 50}, Row{150, 150}, Row{180, 180}, Row{270, 270}, Row{350, 350}, Row{-30, 330},
                Row{-150, 210}, Row{-180, 180}, Row{-270, 90}, Row{0, 0}}) {
    byTransform->transform().setEulerAngles({0, 0, r.written});
    byMove->moveRotation(r.written);
    dynamic->transform().setEulerAngles({0, 0, r.written});
    // Any spin left on the dynamic body would turn it on past the written angle during the frames
    // below.
    dynamic->setAngularVelocity(0);
    game.frames(2);  // at least one physics step
    for (auto* body : {byTransform, byMove, dynamic}) {
      EXPECT_NEAR(body->rotation(), r.read, 0.01f) << body->gameObject().name << " written " << r.written;
      const float eulerZ = pg::eulerAngles(body->transform().rotation()).z;
      // Euler z may come back negative, so a turn is added before the remainder: -30 gives 330,
      // while 330 gives 690 and then 330 again.
      EXPECT_NEAR(std::fmod(eulerZ + 360.0f, 360.0f), r.read, 0.01f) << body->gameObject().name << " transform";
    }
  }
  // Far moves likewise land where written.
  byTransform->transform().setPosition({-10, 2, 3});
  byMove->movePosition({6, 10});
  game.frames(2);
  EXPECT_NEAR(byTransform->position().y, 2, 1e-4f);
  EXPECT_NEAR(byMove->position().x, 6, 1e-4f);
}
