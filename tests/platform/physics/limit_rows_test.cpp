#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/physics/BulletBridge.h"

namespace {

btQuaternion randomTurn(std::mt19937& rng, float most) {
  std::uniform_real_distribution<float> d(-1, 1);
  btVector3 axis(d(rng), d(rng), d(rng));
  if (axis.length2() < 1e-6f) axis = btVector3(1, 0, 0);
  return btQuaternion(axis.normalized(), most * d(rng));
}

btVector3 randomVector(std::mt19937& rng, float scale) {
  std::uniform_real_distribution<float> d(-scale, scale);
  return btVector3(d(rng), d(rng), d(rng));
}

// The rows of one set-up, laid out as the solver lays them out.
struct Rows {
  std::vector<btSolverConstraint> rows;
  btTypedConstraint::btConstraintInfo2 info{};

  explicit Rows(int count) : rows(count) {
    std::memset(static_cast<void*>(rows.data()), 0, rows.size() * sizeof(btSolverConstraint));
    for (auto& r : rows) {
      r.m_lowerLimit = -SIMD_INFINITY;
      r.m_upperLimit = SIMD_INFINITY;
    }
    info.fps = 50;
    info.erp = 0.2f;
    info.m_J1linearAxis = rows[0].m_contactNormal1;
    info.m_J1angularAxis = rows[0].m_relpos1CrossNormal;
    info.m_J2linearAxis = rows[0].m_contactNormal2;
    info.m_J2angularAxis = rows[0].m_relpos2CrossNormal;
    info.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
    info.m_constraintError = &rows[0].m_rhs;
    info.cfm = &rows[0].m_cfm;
    info.m_lowerLimit = &rows[0].m_lowerLimit;
    info.m_upperLimit = &rows[0].m_upperLimit;
    info.m_damping = 1;
    info.m_numIterations = 10;
  }
};

}  // namespace

// A joint's limit rows are written without Bullet's generic set-up, and must be Bullet's own
// rows to the bit (whole games are compared bit for bit): locked and ranged axes at poses inside
// and past their ends, joints closing on an end fast enough to be stopped dead, bouncy ends, and
// joints with motors, which stay Bullet's.
TEST(PhysicsLimitRows, AreBulletsOwnRowsToTheBit) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0, 1);
  int rangeRows = 0, stoppedDead = 0, compared = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    btRigidBody::btRigidBodyConstructionInfo infoA(1.5f, nullptr, nullptr, btVector3(0.1f, 0.2f, 0.1f));
    btRigidBody::btRigidBodyConstructionInfo infoB(0.8f, nullptr, nullptr, btVector3(0.05f, 0.02f, 0.05f));
    btRigidBody a(infoA), b(infoB);
    const btVector3 anchor = randomVector(rng, 2);
    const btTransform frameWorld(randomTurn(rng, 3.1f), anchor);
    const btTransform bodyA(randomTurn(rng, 3.1f), anchor + randomVector(rng, 0.5f));
    // B turned from the joint frame by up to about a half-turn, and off the anchor by a little.
    const btTransform bodyB(randomTurn(rng, trial % 3 ? 1.2f : 3.0f) * bodyA.getRotation(),
                            anchor + randomVector(rng, 0.5f));
    a.setCenterOfMassTransform(bodyA);
    b.setCenterOfMassTransform(bodyB);
    a.setLinearVelocity(randomVector(rng, 3));
    b.setLinearVelocity(randomVector(rng, 3));
    a.setAngularVelocity(randomVector(rng, trial % 4 ? 4 : 60));
    b.setAngularVelocity(randomVector(rng, trial % 4 ? 4 : 60));

    pg::phys::LimitConstraint c(b, &a);
    btTransform inA = bodyA.inverse() * frameWorld;
    btTransform inB = (bodyB.inverse() * frameWorld) * btTransform(randomTurn(rng, 0.3f));
    c.setFrames(inA, inB);
    for (int axis = 0; axis < 6; ++axis) {
      c.setParam(BT_CONSTRAINT_STOP_ERP, axis < 3 ? 0.8f : 0.5f, axis);
      const float pick = unit(rng);
      if (axis < 3) {
        if (pick < 0.8f) c.setLimit(axis, 0, 0);
        else c.setLimit(axis, 1, -1);
        continue;
      }
      if (pick < 0.15f) {
        c.setLimit(axis, 0, 0);
      } else if (pick < 0.25f) {
        c.setLimit(axis, 1, -1);
      } else {
        const float lo = -2.5f * unit(rng), hi = 2.5f * unit(rng);
        c.setLimit(axis, lo, std::max(hi, lo + 0.01f));
      }
      if (unit(rng) < 0.1f) c.setBounce(axis, unit(rng));
    }
    if (trial % 25 == 0) {
      c.enableMotor(3, true);
      c.setTargetVelocity(3, 1);
      c.setMaxMotorForce(3, 10);
    }

    btTypedConstraint::btConstraintInfo1 info1;
    c.getInfo1(&info1);
    if (info1.m_numConstraintRows == 0) continue;
    Rows mine(info1.m_numConstraintRows), bullet(info1.m_numConstraintRows);
    c.getInfo2(&mine.info);
    c.btGeneric6DofSpring2Constraint::getInfo2(&bullet.info);
    ++compared;
    for (int r = 0; r < info1.m_numConstraintRows; ++r) {
      const btSolverConstraint& m = mine.rows[r];
      const btSolverConstraint& w = bullet.rows[r];
      ASSERT_EQ(std::memcmp(&m, &w, sizeof m), 0)
          << "trial " << trial << ", row " << r << " of " << info1.m_numConstraintRows << ": error " << m.m_rhs
          << " against " << w.m_rhs << ", bounds " << m.m_lowerLimit << ".." << m.m_upperLimit << " against "
          << w.m_lowerLimit << ".." << w.m_upperLimit;
      const bool range = w.m_lowerLimit == 0 || w.m_upperLimit == 0;
      rangeRows += range;
      stoppedDead += range && w.m_rhs == 0;
    }
  }
  // The table reached the cases that matter.
  EXPECT_GT(compared, 2500);
  EXPECT_GT(rangeRows, 1000);
  EXPECT_GT(stoppedDead, 20);
}
