// Stiff drives and the spin cap never pull jointed bodies apart: a body turned
// half round on a stiff drive turns at a bounded rate and carries what hangs
// on it along, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

struct Pair {
  pg::Rigidbody* root = nullptr;
  pg::Rigidbody* arm = nullptr;
  pg::ConfigurableJoint* turn = nullptr;  // root to the world
  pg::ConfigurableJoint* shoulder = nullptr;
};

// A 4 kg bar held to the world by its rotation only, on the balance drive's
// strength, with a 1 kg arm 0.4 m out on a locked shoulder (a ragdoll's
// torso and arm).
Pair buildPair(pg::Scene& s) {
  Pair p;
  p.root = box(s, "Root", {0, 5, 0}, {0.5f, 0.3f, 0.3f}, 4);
  p.root->setUseGravity(false);
  p.turn = p.root->gameObject().addComponent<pg::ConfigurableJoint>();
  p.turn->angularXDrive = p.turn->angularYZDrive = {5000, 0, pg::kInfinity};
  p.arm = box(s, "Arm", {0.4f, 5, 0}, {0.3f, 0.15f, 0.15f}, 1);
  p.arm->setUseGravity(false);
  p.shoulder = p.arm->gameObject().addComponent<pg::ConfigurableJoint>();
  p.shoulder->connectedBody = p.root;
  p.shoulder->anchor = {-0.15f, 0, 0};
  p.shoulder->xMotion = p.shoulder->yMotion = p.shoulder->zMotion = pg::JointMotion::Locked;
  p.shoulder->angularXMotion = p.shoulder->angularYMotion = p.shoulder->angularZMotion = pg::JointMotion::Locked;
  return p;
}

}  // namespace

// The drive asks to close a half turn in one step; the turn is spread over
// several, and the arm stays on its shoulder all the way round, whatever the
// bodies' own spin caps.
TEST(PhysicsSpin, AStiffHalfTurnCarriesAJointedArmRoundWhole) {
  for (float cap : {7.0f, 100.0f}) {
    SCOPED_TRACE(cap);
    TestGame game(bareOptions());
    Pair p;
    game.loadBuilt("HalfTurn", [&](pg::Scene& s) { p = buildPair(s); });
    p.root->setMaxAngularVelocity(cap);
    p.arm->setMaxAngularVelocity(cap);
    game.frames(2);
    p.turn->targetRotation = pg::angleAxis(179.0f, pg::vec3::up);
    float widest = 0, fastest = 0;
    for (int n = 0; n < 120; ++n) {
      game.frames(1);
      widest = std::max(widest, p.shoulder->anchorGap());
      fastest = std::max(fastest, glm::length(p.root->angularVelocity()));
    }
    // A turning chain drifts off its circle by r (w h)^2 / 2 a step before the
    // joint pulls it back: some 8 cm at 0.4 m and the most turn.
    EXPECT_LT(widest, 0.1f);
    // 0.6 radians in a 0.02 s step; Bullet turns no body more than a quarter of pi in one.
    EXPECT_LT(fastest, 31.0f);
    EXPECT_NEAR(std::abs(p.root->transform().forward().z), 1.0f, 0.02f) << "ends half round";
    EXPECT_LT(p.root->transform().forward().z, 0.0f);
    EXPECT_NEAR(glm::length(p.arm->transform().position() - p.root->transform().position()), 0.4f, 0.02f);
  }
}

// The cap still holds a free body's own spin, set or pushed.
TEST(PhysicsSpin, TheCapHoldsAFreeBodysSpinUnderATorque) {
  TestGame game(bareOptions());
  pg::Rigidbody* spun = nullptr;
  game.loadBuilt("Spin", [&](pg::Scene& s) {
    spun = ball(s, "Spun", {0, 5, 0});
    spun->setUseGravity(false);
    spun->setAngularDrag(0);
  });
  game.frames(2);
  for (int n = 0; n < 50; ++n) {
    spun->addTorque({0, 500, 0});
    game.frames(1);
    EXPECT_LE(glm::length(spun->angularVelocity()), 7.0f + 1e-3f);
  }
  // Between pushes the cap is back: a step without a torque ends at the cap.
  game.frames(2);
  EXPECT_NEAR(glm::length(spun->angularVelocity()), 7.0f, 1e-3f);
}
