#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/physics/JointedFigure.h"
#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// A ball held at its centre by a joint to the world that only turns it,
// both angular drives at the given spring.
pg::ConfigurableJoint* drivenBall(pg::Scene& s, pg::Rigidbody*& rb, float spring, float damper = 0,
                                  float maxForce = pg::kInfinity, float mass = 1) {
  rb = ball(s, "Driven", {0, 5, 0}, 0.5f, mass);
  rb->setAngularDrag(0);
  rb->setMaxAngularVelocity(1000);
  auto* j = rb->gameObject().addComponent<pg::ConfigurableJoint>();
  j->xMotion = j->yMotion = j->zMotion = pg::JointMotion::Locked;
  j->angularXDrive = j->angularYZDrive = {spring, damper, maxForce};
  return j;
}

// Signed angle of q about a unit axis (q is a rotation about that axis).
float angleAbout(pg::Quat q, pg::Vec3 axis) {
  if (q.w < 0) q = -q;
  float s = glm::dot(pg::Vec3(q.x, q.y, q.z), axis);
  return 2 * std::atan2(s, q.w);
}

// A ball of inertia I = 0.08 (0.8 kg, radius 0.5) on a drive toward -30 degrees
// about one joint axis, stepped at 0.02 s.
struct DriveRun {
  TestGame game{bareOptions()};
  pg::Rigidbody* rb = nullptr;
  pg::ConfigurableJoint* joint = nullptr;
  double start = 0;
  static constexpr float kInertia = 0.4f * 0.8f * 0.25f;
  static constexpr float kTarget = 30 * pg::kDeg2Rad;

  DriveRun(float spring, float damper) {
    game.loadBuilt("Drive", [&](pg::Scene& s) { joint = drivenBall(s, rb, spring, damper, pg::kInfinity, 0.8f); });
    game.frames(2);
    start = game.time().fixedTime();
  }
  // Runs one more physics step; false when the frame ran none.
  bool step() {
    const double before = game.time().fixedTime();
    game.frames(1);
    return game.time().fixedTime() > before;
  }
  double elapsed() { return game.time().fixedTime() - start; }
};

// The analytic response of I x'' = -k x - c x' from x(0) = x0 at rest.
double springResponse(double k, double c, double inertia, double x0, double t) {
  const double w = std::sqrt(k / inertia), zeta = c / (2 * std::sqrt(k * inertia));
  const double wd = w * std::sqrt(1 - zeta * zeta);
  return x0 * std::exp(-zeta * w * t) * (std::cos(wd * t) + zeta / std::sqrt(1 - zeta * zeta) * std::sin(wd * t));
}

}  // namespace

// A spring soft against the inertia it moves (frequency times step near 0.16)
// follows the analytic spring, with and without a damper, about the twist and
// the swing axes, for a whole period.
TEST(PhysicsJointDrive, SoftSpringFollowsTheAnalyticResponse) {
  struct Case {
    float spring, damper;
    pg::Vec3 axis;  // the target turns about this joint axis (x: twist, y and z: swing)
  };
  for (const Case& c : {Case{5, 0, {0, 1, 0}}, Case{5, 0, {1, 0, 0}}, Case{5, 0.3f, {0, 1, 0}},
                        Case{5, 0.3f, {0, 0, 1}}}) {
    SCOPED_TRACE("spring " + std::to_string(c.spring) + " damper " + std::to_string(c.damper));
    DriveRun run(c.spring, c.damper);
    run.joint->targetRotation = pg::angleAxis(30, c.axis);  // the body turns to the inverse: -30 degrees
    const double period = 2 * pg::kPi * std::sqrt(DriveRun::kInertia / c.spring);
    while (run.elapsed() < period) {
      if (!run.step()) continue;
      // Offset from the goal; stepped motion from rest runs as the continuous
      // motion released half a step earlier.
      const double x = angleAbout(run.rb->rotation(), c.axis) + DriveRun::kTarget;
      const double t = run.elapsed() + 0.01;
      ASSERT_NEAR(x, springResponse(c.spring, c.damper, DriveRun::kInertia, DriveRun::kTarget, t),
                  0.05 * DriveRun::kTarget)
          << "at " << run.elapsed() << " s";
    }
    pg::Vec3 other = c.axis.x != 0 ? pg::Vec3(0, 1, 0) : pg::Vec3(1, 0, 0);
    EXPECT_NEAR(angleAbout(run.rb->rotation(), other), 0.0f, 1e-4f) << "only the driven axis turns";
  }
}

// A spring too stiff for the step to follow its swing (frequency times step of
// 1.6 and 5) never leaves the analytic envelope: the offset from the goal
// never grows past the start, and the body comes to rest on the goal.
TEST(PhysicsJointDrive, StiffSpringStaysInsideItsEnvelopeAndSettles) {
  struct Case {
    float spring;
    pg::Vec3 axis;
  };
  for (const Case& c : {Case{500, {0, 1, 0}}, Case{5000, {0, 1, 0}}, Case{500, {1, 0, 0}}, Case{5000, {0, 0, 1}}}) {
    SCOPED_TRACE("spring " + std::to_string(c.spring));
    DriveRun run(c.spring, 0);
    run.joint->targetRotation = pg::angleAxis(30, c.axis);
    while (run.elapsed() < 0.5) {
      run.step();
      const float x = angleAbout(run.rb->rotation(), c.axis) + DriveRun::kTarget;
      ASSERT_LE(std::fabs(x), DriveRun::kTarget + 1e-3f) << "at " << run.elapsed() << " s";
    }
    EXPECT_NEAR(angleAbout(run.rb->rotation(), c.axis), -DriveRun::kTarget, 1 * pg::kDeg2Rad);
  }
}

// A spring is a spring whatever the step: against a steady torque about the
// driven axis the body comes to rest where the spring answers it, tau / k from
// the goal, the soft spring and the stiff ones alike.
TEST(PhysicsJointDrive, SpringHoldsASteadyTorqueAtTorqueOverStiffness) {
  for (float spring : {50.0f, 500.0f, 5000.0f}) {
    SCOPED_TRACE("spring " + std::to_string(spring));
    // Drag settles the soft spring; it adds nothing once the body rests.
    DriveRun run(spring, 0);
    run.rb->setAngularDrag(5);
    const float torque = 0.05f * spring;  // a deflection of 0.05 rad
    run.rb->gameObject().addComponent<pg::ConstantForce>()->torque = {0, torque, 0};
    run.game.scaledSeconds(3.0);
    EXPECT_NEAR(angleAbout(run.rb->rotation(), pg::vec3::up), torque / spring, 0.05f * 0.05f);
    EXPECT_NEAR(run.rb->angularVelocity().y, 0.0f, 1e-3f);
  }
}

// A damper strong against the inertia (its rate c / I far above the step)
// stops a spinning body within a step; the damper may at most stop it, so the
// spin never turns round, and it stays under the analytic decay v0 e^(-c t / I).
TEST(PhysicsJointDrive, StrongDamperStopsASpinWithoutReversingIt) {
  for (float damper : {6.0f, 7.0f}) {
    SCOPED_TRACE("damper " + std::to_string(damper));
    DriveRun run(0, damper);
    const float spin = 5;
    run.rb->setAngularVelocity({0, spin, 0});
    int steps = 0;
    while (steps < 10) {
      if (!run.step()) continue;
      ++steps;
      const double w = run.rb->angularVelocity().y;
      EXPECT_GE(w, -1e-3) << "step " << steps << ": the spin turned round";
      EXPECT_LE(w, spin * std::exp(-damper * run.elapsed() / DriveRun::kInertia) + 1e-3) << "step " << steps;
    }
  }
}

TEST(PhysicsJointDrive, StiffDriveWithNoDamperReturnsAfterAPushAndStaysStableForAMinute) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Stiff", [&](pg::Scene& s) {
    // A limb-sized capsule held by one end, lying sideways: gravity twists it about the anchor.
    auto* o = s.create("Limb");
    o->transform().setPosition({0, 5, 0});
    o->transform().setEulerAngles({0, 0, 90});
    auto* cap = o->addComponent<pg::CapsuleCollider>();
    cap->radius = 0.1f;
    cap->height = 0.5f;
    rb = o->addComponent<pg::Rigidbody>();
    rb->setMass(1.5f);
    auto* j = o->addComponent<pg::ConfigurableJoint>();
    j->anchor = {0, 0.25f, 0};
    j->xMotion = j->yMotion = j->zMotion = pg::JointMotion::Locked;
    j->angularXDrive = j->angularYZDrive = {5000, 0, pg::kInfinity};
  });
  game.frames(2);
  const pg::Quat rest = rb->rotation();
  rb->setAngularVelocity({4, 6, -3});
  game.scaledSeconds(0.5);
  EXPECT_LT(pg::angleBetween(rb->rotation(), rest), 0.5f) << "back at the target after the push";

  float worstAngle = 0, worstSpin = 0;
  for (int second = 0; second < 60; ++second) {
    game.scaledSeconds(1);
    worstAngle = std::max(worstAngle, pg::angleBetween(rb->rotation(), rest));
    worstSpin = std::max(worstSpin, glm::length(rb->angularVelocity()));
  }
  // Gravity on the half-length lever: 1.5 * 9.81 * 0.25 / 5000 rad, about 0.04 degrees.
  EXPECT_LT(worstAngle, 0.2f) << "held against gravity for a minute";
  EXPECT_LT(worstSpin, 0.05f) << "no energy grows in a minute";
  pg::Vec3 p = rb->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(PhysicsJointDrive, DamperAndForceLimitShapeTheMotion) {
  // A pure damper chases the target velocity; a force limit slows the return.
  TestGame game(bareOptions());
  pg::Rigidbody *damped = nullptr, *limited = nullptr, *free = nullptr;
  pg::ConfigurableJoint *dj = nullptr, *lj = nullptr, *fj = nullptr;
  game.loadBuilt("Shapes", [&](pg::Scene& s) {
    dj = drivenBall(s, damped, 0, 50);
    lj = drivenBall(s, limited, 5000, 0, 0.5f);
    fj = drivenBall(s, free, 5000);
    limited->transform().setPosition({3, 5, 0});
    free->transform().setPosition({6, 5, 0});
  });
  game.frames(2);
  dj->targetAngularVelocity = {0, 2, 0};  // the body turns the opposite way, like the target rotation
  lj->targetRotation = pg::angleAxis(90, pg::vec3::up);
  fj->targetRotation = pg::angleAxis(90, pg::vec3::up);
  const double start = game.time().fixedTime();
  game.scaledSeconds(0.3);
  const int n = static_cast<int>(std::lround((game.time().fixedTime() - start) / 0.02));
  EXPECT_NEAR(damped->angularVelocity().y, -2.0f, 0.05f);
  float freeAngle = -angleAbout(free->rotation(), pg::vec3::up) * pg::kRad2Deg;
  float limitedAngle = -angleAbout(limited->rotation(), pg::vec3::up) * pg::kRad2Deg;
  EXPECT_NEAR(freeAngle, 90.0f, 0.5f);
  // Held at 0.5 N m on inertia 0.1 all the way: n steps turn it 0.02^2 * 5 * n (n + 1) / 2 rad.
  EXPECT_NEAR(limitedAngle, 0.02f * 0.02f * 5 * n * (n + 1) / 2 * pg::kRad2Deg, 0.05f);
}

// The stick rule of the ragdoll's turning writes (0, X, 0, 1) or (0, 1, 0, X)
// unnormalised; the root must end up facing (-X, -Y) on the ground, through
// any yaw, the long way round included.
TEST(PhysicsJointDrive, RawTargetRotationTurnsTheBodyToTheInverse) {
  struct Case {
    float x, y;       // stick
    pg::Vec3 facing;  // expected forward
  };
  const Case cases[] = {
      {0, -1, {0, 0, 1}}, {1, 0, {-1, 0, 0}}, {0, 1, {0, 0, -1}}, {-1, 0, {1, 0, 0}}, {0, -1, {0, 0, 1}},
      {0, 1, {0, 0, -1}},  // half a turn at once
  };
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  pg::ConfigurableJoint* joint = nullptr;
  game.loadBuilt("Facing", [&](pg::Scene& s) {
    auto* o = s.create("Root");
    o->transform().setPosition({0, 1.2f, 0});
    auto* cap = o->addComponent<pg::CapsuleCollider>();
    cap->direction = 0;
    cap->radius = 0.17f;
    cap->height = 0.5f;
    rb = o->addComponent<pg::Rigidbody>();
    rb->setMass(4);
    rb->setUseGravity(false);
    joint = o->addComponent<pg::ConfigurableJoint>();
    joint->angularXDrive = joint->angularYZDrive = {5000, 0, pg::kInfinity};
  });
  for (const Case& c : cases) {
    joint->targetRotation = c.y < 0 ? pg::Quat(1, 0, c.x, 0) : pg::Quat(c.x, 0, 1, 0);  // (w, x, y, z)
    game.scaledSeconds(1.5);
    pg::Vec3 f = rb->transform().forward();
    EXPECT_NEAR(f.x, c.facing.x, 0.01f) << c.x << "," << c.y;
    EXPECT_NEAR(f.z, c.facing.z, 0.01f) << c.x << "," << c.y;
    EXPECT_NEAR(rb->transform().up().y, 1.0f, 1e-3f) << "upright through the turn";
  }
  // A zero quaternion is the rest pose, not a fault.
  joint->targetRotation = pg::Quat(0, 0, 0, 0);
  game.scaledSeconds(1.5);
  EXPECT_NEAR(rb->transform().forward().z, 1.0f, 1e-3f);
}

// Half a turn of swing with a small tilt on top: the twist about X cannot be
// told apart from the swing there (a 3 degree tilt reads as half a turn of
// twist), so a drive that split the error that way would flip the body over
// its side. It turns about the upright instead and ends at the target.
TEST(PhysicsJointDrive, HalfTurnOfSwingWithASmallTiltTurnsAboutTheUpright) {
  for (float tilt : {3.0f, -3.0f, 0.5f}) {
    TestGame game(bareOptions());
    pg::Rigidbody* rb = nullptr;
    pg::ConfigurableJoint* joint = nullptr;
    game.loadBuilt("HalfTurn", [&](pg::Scene& s) { joint = drivenBall(s, rb, 5000, 20, pg::kInfinity, 4); });
    game.frames(2);
    const pg::Quat target = pg::angleAxis(179.5f, pg::vec3::up) * pg::angleAxis(tilt, {0, 0, 1});
    joint->targetRotation = target;
    float mostTilt = 0;
    for (int n = 0; n < 90; ++n) {
      game.frames(1);
      const float upright = glm::dot(rb->transform().up(), pg::vec3::up);
      mostTilt = std::max(mostTilt, std::acos(std::clamp(upright, -1.0f, 1.0f)) * pg::kRad2Deg);
    }
    EXPECT_LT(mostTilt, std::abs(tilt) + 2) << "tilt " << tilt;
    const float off = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(rb->rotation(), glm::inverse(target)))));
    EXPECT_LT(off * pg::kRad2Deg, 2.0f) << "tilt " << tilt;
  }
}

namespace {

// Degrees the lower right arm points below the horizontal (0: straight forward).
float armDroop(const physics_test::Figure& f) {
  pg::Vec3 down = f.bodies[4]->transform().up() * -1.0f;  // the arm's long axis, shoulder to hand
  return std::asin(std::clamp(-down.y, -1.0f, 1.0f)) * pg::kRad2Deg;
}

}  // namespace

// The ragdoll's presets on a 13-part figure of the ragdoll's size and masses:
// balance 5000 at the root and pose 500 elsewhere keep it standing and hold an
// arm out against gravity; 25 everywhere (the limp preset) lets it fall.
TEST(PhysicsJointDrive, ThirteenPartFigureStandsAndHoldsAPoseAtPoseStrengthAndSagsLimp) {
  TestGame game(bareOptions());
  physics_test::Figure f;
  game.loadBuilt("Figure", [&](pg::Scene& s) {
    floorBox(s, "Floor", kGroundLayer);
    f = physics_test::buildFigure(s, "Figure", {0, 0, 0}, kFigureLayer, 5000, 500);
  });
  const float standing = f.root()->position().y;
  game.scaledSeconds(2);
  // Arms straight out forward: the shoulder target is the inverse of the wanted turn.
  for (int arm : {3, 5}) f.joints[arm]->targetRotation = pg::angleAxis(90, pg::vec3::right);
  game.scaledSeconds(2);
  EXPECT_NEAR(armDroop(f), 0.0f, 3.0f) << "the arm holds out straight";
  float lowest = standing, worstTilt = 0;
  for (int i = 0; i < 30; ++i) {
    game.scaledSeconds(1);
    lowest = std::min(lowest, f.root()->position().y);
    worstTilt = std::max(worstTilt, pg::angleBetween(f.root()->transform().up(), pg::vec3::up));
  }
  EXPECT_GT(lowest, 0.97f * standing) << "stands for half a minute";
  EXPECT_LT(worstTilt, 2.0f) << "upright";
  EXPECT_NEAR(armDroop(f), 0.0f, 3.0f);

  // The limp preset on the arms: their own weight bends them down.
  for (int arm = 3; arm <= 6; ++arm) f.joints[arm]->angularXDrive = f.joints[arm]->angularYZDrive = {25, 0, pg::kInfinity};
  game.scaledSeconds(1.5);
  EXPECT_GT(armDroop(f), 6.0f) << "a weak shoulder lets the arm sag";
  // And on everything: the figure falls down.
  f.setDrives(25, 25);
  game.scaledSeconds(3);
  EXPECT_LT(f.root()->position().y, 0.4f * standing) << "limp, the figure falls down";
}
