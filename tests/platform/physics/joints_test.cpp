#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// A 2 kg box hanging from the world by a fixed joint at its centre: the joint
// carries its weight, 19.62 N.
struct Hanging {
  pg::Rigidbody* body = nullptr;
  pg::FixedJoint* joint = nullptr;
  ContactLog* log = nullptr;
};

Hanging hanging(pg::Scene& s, float breakForce) {
  Hanging h;
  h.body = box(s, "Hung", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 2);
  h.joint = h.body->gameObject().addComponent<pg::FixedJoint>();
  h.joint->breakForce = breakForce;
  h.log = h.body->gameObject().addComponent<ContactLog>();
  return h;
}

}  // namespace

TEST(PhysicsJoints, FixedJointLetsGoAboveItsBreakForceAndTellsItsObjectOnce) {
  struct Case {
    float breakForce;
    bool breaks;
  };
  for (const Case& c : {Case{25, false}, Case{15, true}, Case{pg::kInfinity, false}}) {
    TestGame game(bareOptions());
    Hanging h;
    game.loadBuilt("Hang", [&](pg::Scene& s) { h = hanging(s, c.breakForce); });
    game.scaledSeconds(1);
    if (!c.breaks) {
      EXPECT_NEAR(h.body->position().y, 5.0f, 1e-3f) << c.breakForce;
      EXPECT_EQ(h.log->jointBreaks, 0);
      EXPECT_NEAR(glm::length(h.joint->currentForce()), 2 * 9.81f, 0.05f) << "the joint carries the weight";
      EXPECT_NE(h.body->gameObject().getComponent<pg::FixedJoint>(), nullptr);
      continue;
    }
    EXPECT_LT(h.body->position().y, 1.0f) << "let go and fell";
    EXPECT_EQ(h.log->jointBreaks, 1) << "told once";
    EXPECT_NEAR(h.log->lastBreakForce, 2 * 9.81f, 0.1f);
    EXPECT_EQ(h.body->gameObject().getComponent<pg::FixedJoint>(), nullptr) << "the broken joint is removed";
  }
}

TEST(PhysicsJoints, ZeroBreakForceReleasesAtTheNextStep) {
  // The hand grab: a fixed joint to another body, released by setting its break force to 0.
  TestGame game(bareOptions());
  pg::Rigidbody *hand = nullptr, *held = nullptr;
  pg::FixedJoint* grab = nullptr;
  ContactLog* log = nullptr;
  game.loadBuilt("Grab", [&](pg::Scene& s) {
    hand = box(s, "Hand", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, 0.4f);
    hand->setKinematic(true);
    held = box(s, "Held", {0, 4.6f, 0}, {0.5f, 0.5f, 0.5f}, 1);
    log = hand->gameObject().addComponent<ContactLog>();
  });
  game.frames(2);
  grab = hand->gameObject().addComponent<pg::FixedJoint>();
  grab->breakForce = pg::kInfinity;
  grab->connectedBody = held;  // set after adding, as the grab code does
  const float grabbedAt = held->position().y;
  game.scaledSeconds(1);
  EXPECT_NEAR(held->position().y, grabbedAt, 1e-3f) << "held where it was grabbed";
  EXPECT_EQ(grab->connectedBody.get(), held);

  grab->breakForce = 0;
  held->addForce({0, 0, 500});  // thrown while still held: the force acts on the released body
  game.frames(1);
  EXPECT_EQ(log->jointBreaks, 1);
  game.scaledSeconds(0.5);
  EXPECT_GT(held->position().z, 1.0f);
  EXPECT_LT(held->position().y, 4.0f);
  EXPECT_EQ(log->jointBreaks, 1);
}

TEST(PhysicsJoints, HingeMotorTurnsLimitsStopAndSpringPulls) {
  TestGame game(bareOptions());
  pg::Rigidbody *wheel = nullptr, *gate = nullptr, *sprung = nullptr;
  pg::HingeJoint *motor = nullptr, *limited = nullptr, *spring = nullptr;
  game.loadBuilt("Hinges", [&](pg::Scene& s) {
    wheel = ball(s, "Wheel", {0, 5, 0}, 0.5f, 1);
    motor = wheel->gameObject().addComponent<pg::HingeJoint>();
    motor->axis = {0, 0, 1};
    motor->useMotor = true;
    motor->motor = {90, 100, false};
    // A door hanging off its hinge, swung by gravity against a 20 degree limit.
    gate = box(s, "Gate", {5, 5, 0.5f}, {0.1f, 1, 1}, 1);
    limited = gate->gameObject().addComponent<pg::HingeJoint>();
    limited->anchor = {0, 0, -0.5f};
    limited->axis = {1, 0, 0};
    limited->useLimits = true;
    limited->limits = {-20, 20, 0};
    sprung = ball(s, "Sprung", {10, 5, 0}, 0.5f, 1);
    sprung->setUseGravity(false);
    spring = sprung->gameObject().addComponent<pg::HingeJoint>();
    spring->axis = {0, 1, 0};
    spring->useSpring = true;
    spring->spring = {200, 20, 45};
  });
  game.scaledSeconds(2);
  EXPECT_NEAR(motor->velocity(), 90.0f, 1.0f) << "turns at the motor's speed";
  EXPECT_NEAR(wheel->angularVelocity().z, 90 * pg::kDeg2Rad, 0.02f) << "positive about the axis";
  EXPECT_NEAR(wheel->position().y, 5.0f, 1e-3f) << "in place on its axle";
  // Its free edge (+z of the hinge) falls: a positive turn about +x, stopped at +20.
  EXPECT_NEAR(limited->angle(), 20.0f, 1.5f) << "stopped at the limit gravity pushes it to";
  EXPECT_NEAR(spring->angle(), 45.0f, 1.0f);
  EXPECT_NEAR(pg::eulerAngles(sprung->rotation()).y, 45.0f, 1.0f);
  motor->motor.targetVelocity = -180;
  game.scaledSeconds(1);
  EXPECT_NEAR(motor->velocity(), -180.0f, 2.0f) << "the motor follows changes at run time";
}

// The kicking leg: its twist limits are tweened from (-5, 5) to (98, 100) and
// back, and the limit alone swings the leg.
TEST(PhysicsJoints, AnArmRestingOnOneLimitStaysThereAndAFastSwingStopsAtTheOther) {
  // A 1 m arm on a hinge to the world at its end, limited to (-20, 15) degrees:
  // its weight holds it on the low limit, the end far from where it rests.
  TestGame game(bareOptions());
  pg::Rigidbody* arm = nullptr;
  pg::HingeJoint* hinge = nullptr;
  game.loadBuilt("Arm", [&](pg::Scene& s) {
    arm = box(s, "Arm", {0.5f, 3, 0}, {1, 0.1f, 0.1f}, 1);
    hinge = arm->gameObject().addComponent<pg::HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->useLimits = true;
    hinge->limits = {-20, 15, 0};
  });
  for (int second = 0; second < 3; ++second) {
    game.scaledSeconds(1);
    EXPECT_NEAR(hinge->angle(), -20.0f, 2.0f) << "rests on the low limit after " << second + 1 << " s";
  }
  // Spun up at 200 rad/s: left to itself it would turn past the whole range in one step.
  arm->setMaxAngularVelocity(1000);
  arm->setAngularVelocity({0, 0, 200});
  float highest = hinge->angle();
  for (int f = 0; f < 30; ++f) {
    game.frames(1);
    highest = std::max(highest, hinge->angle());
  }
  EXPECT_LT(highest, 15.0f + 2.0f) << "the high limit stops the swing";
}

TEST(PhysicsJoints, CharacterJointTwistFollowsLimitsChangedAtRunTime) {
  TestGame game(bareOptions());
  pg::Rigidbody* leg = nullptr;
  pg::CharacterJoint* knee = nullptr;
  game.loadBuilt("Kick", [&](pg::Scene& s) {
    auto* hip = box(s, "Hip", {0, 3, 0}, {0.4f, 0.3f, 0.3f}, 4);
    hip->setKinematic(true);
    leg = s.create("Leg")->addComponent<pg::Rigidbody>();
    leg->transform().setPosition({0, 2.5f, 0});
    auto* cap = leg->gameObject().addComponent<pg::CapsuleCollider>();
    cap->radius = 0.1f;
    cap->height = 0.7f;
    leg->setMass(1.5f);
    knee = leg->gameObject().addComponent<pg::CharacterJoint>();
    knee->connectedBody = hip;
    knee->anchor = {0, 0.35f, 0};
    knee->axis = {1, 0, 0};
    knee->lowTwistLimit = {-5, 0.2f, 0.1f};
    knee->highTwistLimit = {5, 0.2f, 0.1f};
    knee->swing1Limit.limit = 10;
    knee->swing2Limit.limit = 10;
  });
  game.scaledSeconds(1);
  EXPECT_NEAR(knee->twistAngle(), 0.0f, 5.5f) << "hangs inside (-5, 5)";
  // Tween the limits up over 0.35 s the way the kick does, keeping bounciness and contact distance.
  const int frames = 21;
  for (int f = 1; f <= frames; ++f) {
    float t = static_cast<float>(f) / frames;
    float ease = 1 - (1 - t) * (1 - t);
    auto lo = knee->lowTwistLimit;
    auto hi = knee->highTwistLimit;
    lo.limit = -5 + (98 + 5) * ease;
    hi.limit = 5 + (100 - 5) * ease;
    knee->lowTwistLimit = lo;
    knee->highTwistLimit = hi;
    game.frames(1);
  }
  game.scaledSeconds(0.2);
  EXPECT_NEAR(knee->twistAngle(), 98.0f, 3.0f) << "the low limit lifted the leg";
  EXPECT_EQ(knee->lowTwistLimit.bounciness, 0.2f);
  // Turned +98 degrees about x (right-handed): the leg's hip-ward axis now points along +z.
  EXPECT_GT(leg->transform().up().z, 0.95f);
  knee->lowTwistLimit.limit = -5;
  knee->highTwistLimit.limit = 5;
  game.scaledSeconds(0.6);
  EXPECT_NEAR(knee->twistAngle(), 0.0f, 5.5f) << "and back down";
}

TEST(PhysicsJoints, ConfigurableLinearDriveAndLimits) {
  TestGame game(bareOptions());
  pg::Rigidbody *platform = nullptr, *slider = nullptr;
  pg::ConfigurableJoint *drive = nullptr, *rail = nullptr;
  game.loadBuilt("Linear", [&](pg::Scene& s) {
    platform = box(s, "Platform", {0, 5, 0}, {2, 0.2f, 2}, 10);
    platform->setUseGravity(false);
    drive = platform->gameObject().addComponent<pg::ConfigurableJoint>();
    drive->angularXMotion = drive->angularYMotion = drive->angularZMotion = pg::JointMotion::Locked;
    drive->zDrive = {2000, 300, pg::kInfinity};
    slider = box(s, "Slider", {5, 5, 0}, {0.5f, 0.5f, 0.5f}, 1);
    rail = slider->gameObject().addComponent<pg::ConfigurableJoint>();
    rail->xMotion = pg::JointMotion::Limited;
    rail->yMotion = rail->zMotion = pg::JointMotion::Locked;
    rail->angularXMotion = rail->angularYMotion = rail->angularZMotion = pg::JointMotion::Locked;
    rail->linearLimit.limit = 1;
  });
  game.frames(2);
  drive->targetPosition = {0, 0, 3};  // the body goes to the opposite of the target
  slider->setVelocity({6, 0, 0});
  game.scaledSeconds(3);
  EXPECT_NEAR(platform->position().z, -3.0f, 0.02f);
  EXPECT_NEAR(platform->position().x, 0.0f, 0.02f) << "only the driven axis moves";
  EXPECT_NEAR(slider->position().x, 6.0f, 0.05f) << "stopped at the 1 m limit";
  EXPECT_NEAR(slider->position().y, 5.0f, 0.02f) << "locked axes hold against gravity";
}

TEST(PhysicsJoints, AJointWhoseConnectedBodyIsDestroyedHoldsNothing) {
  TestGame game(bareOptions());
  pg::Rigidbody *a = nullptr, *b = nullptr;
  game.loadBuilt("Orphan", [&](pg::Scene& s) {
    a = box(s, "A", {0, 5, 0});
    a->setUseGravity(false);
    b = box(s, "B", {0, 4, 0});
    b->setKinematic(true);
    auto* j = a->gameObject().addComponent<pg::FixedJoint>();
    j->connectedBody = b;
  });
  game.frames(3);
  pg::Log::Capture log;
  game.scene().destroy(&b->gameObject());
  game.frames(2);
  a->setVelocity({0, 0, 2});
  game.scaledSeconds(1);
  EXPECT_GT(a->position().z, 1.5f) << "not pinned to the world where the body was";
  EXPECT_TRUE(log.contains("connected body is gone"));

  // A joint on an object without a body does nothing and says so once.
  pg::Log::Capture log2;
  game.scene().create("Loose")->addComponent<pg::HingeJoint>();
  game.scaledSeconds(0.5);
  int mentions = 0;
  for (auto& l : log2.lines()) mentions += l.find("without a rigid body") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

namespace {

// Keeps steering its body's velocity toward a target every step, as the
// ragdolls' roots are: the joints get one step to pull it back.
class VelocityServo : public pg::Behaviour {
 public:
  PG_COMPONENT(VelocityServo)
  pg::Vec3 target{0, 0, 0};
  void fixedUpdate() override {
    auto* rb = gameObject().getComponent<pg::Rigidbody>();
    rb->setVelocity(rb->velocity() + 0.8f * (target - rb->velocity()));
  }
};

// Two 4 kg ends steered apart at 10 m/s each, held by a chain of four 0.5 kg
// links on configurable joints with locked linear axes: a tug of war, floating.
struct TugOfWar {
  std::vector<pg::ConfigurableJoint*> joints;
  float widest() const {
    float w = 0;
    for (auto* j : joints) w = std::max(w, j->anchorGap());
    return w;
  }
};

TugOfWar tugOfWar(pg::Scene& s, const std::string& name, float z) {
  TugOfWar t;
  pg::Rigidbody* previous = nullptr;
  for (int i = 0; i < 6; ++i) {
    const bool end = i == 0 || i == 5;
    auto* rb = box(s, name + std::to_string(i), {0.5f * static_cast<float>(i), 5, z}, {0.4f, 0.2f, 0.2f},
                   end ? 4.0f : 0.5f);
    rb->setUseGravity(false);
    if (end) rb->gameObject().addComponent<VelocityServo>()->target = {i == 0 ? -10.0f : 10.0f, 0, 0};
    if (previous) {
      auto* j = rb->gameObject().addComponent<pg::ConfigurableJoint>();
      j->connectedBody = previous;
      j->anchor = {-0.25f, 0, 0};
      j->xMotion = j->yMotion = j->zMotion = pg::JointMotion::Locked;
      t.joints.push_back(j);
    }
    previous = rb;
  }
  return t;
}

}  // namespace

// A joint may ask more solver iterations for its island: the chain it belongs
// to holds together far better, and a chain in another island is solved
// exactly as before.
TEST(PhysicsJoints, AJointsSolverIterationsHoldItsWholeIslandTogetherAndNoOther) {
  auto play = [](int asked, float* askedWidest, std::vector<pg::Vec3>* otherEnds) {
    TestGame game(bareOptions());
    TugOfWar a, b;
    game.loadBuilt("Tug", [&](pg::Scene& s) {
      a = tugOfWar(s, "A", 0);
      b = tugOfWar(s, "B", 20);
    });
    a.joints[0]->solverIterations = asked;  // one joint at the chain's end asks for the whole chain
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
      game.frames(1);
      widest = std::max(widest, a.widest());
    }
    *askedWidest = widest;
    for (auto* j : b.joints) otherEnds->push_back(j->gameObject().transform().position());
  };
  float plain = 0, asked = 0;
  std::vector<pg::Vec3> otherPlain, otherAsked;
  play(0, &plain, &otherPlain);
  play(60, &asked, &otherAsked);
  EXPECT_GT(plain, 0.05f) << "the fixture pulls the chain open with the world's iterations";
  EXPECT_LT(asked, plain / 4);
  ASSERT_EQ(otherPlain.size(), otherAsked.size());
  for (size_t i = 0; i < otherPlain.size(); ++i) {
    EXPECT_EQ(otherPlain[i].x, otherAsked[i].x) << i;
    EXPECT_EQ(otherPlain[i].y, otherAsked[i].y) << i;
    EXPECT_EQ(otherPlain[i].z, otherAsked[i].z) << i;
  }
}
