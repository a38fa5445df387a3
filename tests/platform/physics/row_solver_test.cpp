#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/RowSolver.h"

namespace {

btVector3 randomVector(std::mt19937& rng, float scale) {
  std::uniform_real_distribution<float> d(-scale, scale);
  return btVector3(d(rng), d(rng), d(rng));
}

void randomBody(std::mt19937& rng, btSolverBody& b, bool moves) {
  std::memset(static_cast<void*>(&b), 0, sizeof b);
  b.m_deltaLinearVelocity = randomVector(rng, 3);
  b.m_deltaAngularVelocity = randomVector(rng, 5);
  b.m_invMass = btVector3(1, 1, 1) * std::uniform_real_distribution<float>(0.1f, 3)(rng);
  b.m_linearFactor = btVector3(1, 1, 1);
  b.m_angularFactor = std::bernoulli_distribution(0.2)(rng) ? btVector3(1, 0, 1) : btVector3(1, 1, 1);
  // Only whether it is set matters to the solve.
  b.m_originalBody = moves ? reinterpret_cast<btRigidBody*>(&b) : nullptr;
}

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 16) == 0; }

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// The row solve must give Bullet's own results to the bit (the whole game's runs are compared
// bit for bit): rows inside and outside their bounds, soft rows, bodies that cannot move, and
// rows solved again and again on the same bodies as the solver's iterations do.
TEST(RowSolver, MatchesBulletsReferenceToTheBit) {
  btSequentialImpulseConstraintSolver bullet;
  const btSingleConstraintRowSolver reference = bullet.getScalarConstraintRowSolverGeneric();
  std::mt19937 rng(7);
  int clamped = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    btSolverBody mineA, mineB, refA, refB;
    randomBody(rng, mineA, trial % 7 != 0);
    randomBody(rng, mineB, trial % 5 != 0);
    refA = mineA;
    refB = mineB;
    for (int iteration = 0; iteration < 6; ++iteration) {
      btSolverConstraint c;
      std::memset(static_cast<void*>(&c), 0, sizeof c);
      c.m_contactNormal1 = randomVector(rng, 1);
      c.m_contactNormal2 = trial % 3 ? -c.m_contactNormal1 : btVector3(0, 0, 0);
      c.m_relpos1CrossNormal = randomVector(rng, 1);
      c.m_relpos2CrossNormal = randomVector(rng, 1);
      c.m_angularComponentA = randomVector(rng, 2);
      c.m_angularComponentB = randomVector(rng, 2);
      c.m_jacDiagABInv = std::uniform_real_distribution<float>(0.01f, 4)(rng);
      c.m_rhs = std::uniform_real_distribution<float>(-20, 20)(rng);
      c.m_cfm = trial % 4 ? 0.0f : std::uniform_real_distribution<float>(0, 0.5f)(rng);
      c.m_appliedImpulse = std::uniform_real_distribution<float>(-5, 5)(rng);
      const float bound = std::uniform_real_distribution<float>(0, 10)(rng);
      c.m_lowerLimit = trial % 2 ? -bound : 0.0f;
      c.m_upperLimit = trial % 6 ? bound : SIMD_INFINITY;
      btSolverConstraint other = c;
      const btScalar mine = pg::phys::solveConstraintRow(mineA, mineB, c);
      const btScalar theirs = reference(refA, refB, other);
      ASSERT_TRUE(sameBits(mine, theirs)) << "trial " << trial;
      ASSERT_TRUE(sameBits(c.m_appliedImpulse, other.m_appliedImpulse)) << "trial " << trial;
      if (c.m_appliedImpulse == c.m_lowerLimit || c.m_appliedImpulse == c.m_upperLimit) ++clamped;
      for (auto [m, r] : {std::pair{&mineA, &refA}, std::pair{&mineB, &refB}}) {
        ASSERT_TRUE(sameBits(m->m_deltaLinearVelocity, r->m_deltaLinearVelocity)) << "trial " << trial;
        ASSERT_TRUE(sameBits(m->m_deltaAngularVelocity, r->m_deltaAngularVelocity)) << "trial " << trial;
      }
    }
  }
  EXPECT_GT(clamped, 1000);  // the bounds were really exercised
}

namespace {

// A jointed chain dropped on a floor (joint rows and contacts), one link held on
// some axes, some joints asking more iterations than the rest, solved
// by `solver`: every link's pose after each step.
std::vector<float> dropChain(btSequentialImpulseConstraintSolver& solver, btScalar residualThreshold) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  btContactSolverInfo& info = world.getSolverInfo();
  info.m_numIterations = 10;
  // Bullet's scalar rows are the reference the row solve matches.
  info.m_solverMode &= ~(SOLVER_SIMD | SOLVER_RANDMIZE_ORDER);
  info.m_leastSquaresResidualThreshold = residualThreshold;
  btBoxShape floorShape(btVector3(10, 0.5f, 10)), linkShape(btVector3(0.3f, 0.1f, 0.1f));
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  auto add = [&](btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(ci));
    bodies.back()->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  };
  add(&floorShape, 0, btVector3(0, -0.5f, 0));
  btRigidBody* previous = nullptr;
  for (int i = 0; i < 6; ++i) {
    btRigidBody* link = add(&linkShape, i == 0 ? 5.0f : 0.5f, btVector3(0.6f * i, 1.0f + 0.3f * i, 0.1f * i));
    link->setAngularVelocity(btVector3(0.5f * i, 2, -1));
    if (i == 3) {
      link->setLinearFactor(btVector3(1, 1, 0));
      link->setAngularFactor(btVector3(1, 0, 1));
    }
    if (previous) {
      auto joint = std::make_unique<btPoint2PointConstraint>(*previous, *link, btVector3(0.3f, 0, 0),
                                                             btVector3(-0.3f, 0, 0));
      joint->setOverrideNumSolverIterations(i % 2 ? 30 : 12);
      world.addConstraint(joint.get(), true);
      joints.push_back(std::move(joint));
    }
    previous = link;
  }
  std::vector<float> poses;
  for (int step = 0; step < 240; ++step) {
    world.stepSimulation(1.0f / 60, 1, 1.0f / 60);
    for (size_t i = 1; i < bodies.size(); ++i) {
      const btTransform& t = bodies[i]->getWorldTransform();
      const btQuaternion q = t.getRotation();
      poses.insert(poses.end(), {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w()});
    }
  }
  for (auto& j : joints) world.removeConstraint(j.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
  return poses;
}

}  // namespace

// The whole iteration loop against Bullet's own: joint rows asking different
// iteration counts, a body held on some axes, contacts, and iterations ended
// early by a residual threshold, all to the bit.
TEST(RowSolver, IteratesAJointedChainOnAFloorAsBulletDoesToTheBit) {
  for (btScalar threshold : {btScalar(0), btScalar(1e-6), btScalar(1e-3)}) {
    pg::phys::Solver mine;
    btSequentialImpulseConstraintSolver bullet;
    const std::vector<float> a = dropChain(mine, threshold), b = dropChain(bullet, threshold);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0) << "threshold " << threshold;
  }
}
