/*
 * Builds 200 random scenes of five bodies and seven joints, then has Bullet's sequential solver
 * and the project's joint solver each set up the same joint list. Only the set-up stage runs,
 * through a wrapper that copies out the finished rows, so no solving pass changes the bodies
 * between the two runs. The copies are then compared byte by byte, after their counts are known to
 * agree. One seeded generator feeds every random choice, so adding or moving a draw changes all
 * the scenes after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/BulletBridge.h"

namespace {

btVector3 randomVector(std::mt19937& rng, float scale) {
  std::uniform_real_distribution<float> d(-scale, scale);
  return btVector3(d(rng), d(rng), d(rng));
}

btQuaternion randomTurn(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-1, 1);
  btVector3 axis(d(rng), d(rng), d(rng));
  // A nearly zero axis can't be normalized without dividing by about zero, so a fixed one takes
  // its place.
  if (axis.length2() < 1e-6f) axis = btVector3(0, 1, 0);
  return btQuaternion(axis.normalized(), 3.1f * d(rng));
}

// Runs a solver's set-up and hands back its joint rows.
template <class Base>
struct RowsOf : Base {
  std::vector<btSolverConstraint> rows(std::vector<btCollisionObject*>& bodies, std::vector<btTypedConstraint*>& joints,
                                       const btContactSolverInfo& info) {
    // No contact manifolds are passed, so the joints alone produce rows. The call goes through
    // this because the base is a template parameter.
    this->solveGroupCacheFriendlySetup(bodies.data(), int(bodies.size()), nullptr, 0, joints.data(), int(joints.size()),
                                       info, nullptr);
    const auto& pool = this->m_tmpSolverNonContactConstraintPool;
    std::vector<btSolverConstraint> out(pool.size());
    // An empty pool has no element 0 to take the address of. Copying raw bytes keeps each row
    // exactly as the solver left it, which the later memcmp relies on.
    if (pool.size()) std::memcpy(static_cast<void*>(out.data()), &pool[0], pool.size() * sizeof(btSolverConstraint));
    return out;
  }
};

}  // namespace

// The world's solver sets its joints' rows up itself and must give Bullet's own rows to the
// bit (whole games are compared bit for bit): limits and drives between bodies and to the
// world, Bullet's own joints, bodies pushed by forces, a disabled joint, a joint with its own
// iteration count and one whose breaking impulse bounds its rows.
TEST(PhysicsJointSetup, GivesBulletsOwnRowsToTheBit) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0, 1);
  btContactSolverInfo info;
  info.m_timeStep = 0.02f;
  size_t compared = 0;
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<std::unique_ptr<btRigidBody>> owned;
    for (int i = 0; i < 5; ++i) {
      // Body 4 gets zero mass, which Bullet treats as static; the others weigh 0.5 to 3.5.
      const float mass = i == 4 ? 0.0f : 0.5f + 3 * unit(rng);
      btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, nullptr, mass * btVector3(0.1f, 0.05f, 0.2f));
      auto body = std::make_unique<btRigidBody>(ci);
      body->setCenterOfMassTransform(btTransform(randomTurn(rng), randomVector(rng, 1)));
      body->updateInertiaTensor();
      if (mass > 0) {
        body->setLinearVelocity(randomVector(rng, 3));
        body->setAngularVelocity(randomVector(rng, 8));
        // Forces stay pending until a step, and set-up folds them into the rows: 50 on a mass of 2
        // over 0.02 s adds 0.5 to the velocity.
        body->applyCentralForce(randomVector(rng, 50));
        body->applyTorque(randomVector(rng, 5));
        if (i == 2) body->setAngularFactor(btVector3(1, 0, 1));
      }
      owned.push_back(std::move(body));
    }
    std::vector<btCollisionObject*> bodies;
    for (auto& b : owned) bodies.push_back(b.get());

    // Declared after the bodies, so the joints are destroyed before the bodies they refer to.
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    auto limits = [&](btRigidBody& body, btRigidBody* connected) {
      auto c = std::make_unique<pg::phys::LimitConstraint>(body, connected);
      c->setFrames(btTransform(randomTurn(rng), randomVector(rng, 0.3f)), btTransform(randomTurn(rng), randomVector(rng, 0.3f)));
      for (int axis = 0; axis < 6; ++axis) {
        c->setParam(BT_CONSTRAINT_STOP_ERP, axis < 3 ? 0.8f : 0.5f, axis);
        // Equal ends lock the three linear axes; the angular ranges always include zero.
        if (axis < 3) c->setLimit(axis, 0, 0);
        else c->setLimit(axis, -unit(rng), unit(rng));
      }
      joints.push_back(std::move(c));
    };
    auto drive = [&](btRigidBody& body, btRigidBody& other) {
      auto d = std::make_unique<pg::phys::DriveConstraint>(body, other);
      d->frameA = btTransform(randomTurn(rng), randomVector(rng, 0.3f));
      d->frameB = btTransform(randomTurn(rng), randomVector(rng, 0.3f));
      d->twist = d->swingY = d->swingZ = {500, 10, pg::kInfinity, true};
      d->linear[1] = {2000, 50, 100, true};
      d->goalRotation = randomTurn(rng);
      joints.push_back(std::move(d));
    };
    limits(*owned[1], owned[0].get());
    drive(*owned[1], *owned[0]);
    limits(*owned[2], owned[1].get());
    drive(*owned[2], *owned[1]);
    limits(*owned[3], nullptr);  // to the world
    drive(*owned[3], btTypedConstraint::getFixedBody());
    auto hinge = std::make_unique<btHingeConstraint>(*owned[3], *owned[4], btVector3(0, 0.2f, 0), btVector3(0.5f, 0, 0),
                                                     btVector3(1, 0, 0), btVector3(1, 0, 0));
    hinge->enableAngularMotor(true, 2, 0.5f);
    joints.push_back(std::move(hinge));
    // Indexes follow the order of creation: 1 is the drive between bodies 1 and 0, 2 and 3 the
    // limits and drive between bodies 2 and 1.
    joints[1]->setOverrideNumSolverIterations(40);
    joints[2]->setBreakingImpulseThreshold(0.5f);
    joints[3]->setEnabled(trial % 2 == 0);

    std::vector<btTypedConstraint*> list;
    for (auto& j : joints) list.push_back(j.get());
    RowsOf<btSequentialImpulseConstraintSolver> bullet;
    RowsOf<pg::phys::JointSolver> ours;
    const std::vector<btSolverConstraint> want = bullet.rows(bodies, list, info);
    const std::vector<btSolverConstraint> got = ours.rows(bodies, list, info);
    ASSERT_EQ(got.size(), want.size());
    for (size_t r = 0; r < got.size(); ++r)
      ASSERT_EQ(std::memcmp(&got[r], &want[r], sizeof(btSolverConstraint)), 0)
          << "trial " << trial << ", row " << r << ": rhs " << got[r].m_rhs << " against " << want[r].m_rhs
          << ", diagonal " << got[r].m_jacDiagABInv << " against " << want[r].m_jacDiagABInv;
    compared += got.size();
  }
  // Requires more than 4000 rows, over 20 a trial on average, so empty results can't pass as
  // equal.
  EXPECT_GT(compared, 200u * 20);
}
