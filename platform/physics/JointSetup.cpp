/*
 * Turns a list of joints into solver rows. convertJoints runs two passes: the first asks each
 * joint for its row count, the second gives each joint a contiguous slice of one row pool.
 * convertRows points the joint at that slice, lets it write its axes, errors and limits, then
 * finishes each row with its inverse effective mass and right-hand side. The small SSE helpers do
 * that arithmetic by forming four products and transposing them, so that one pass of additions
 * yields four dot products.
 */
#include <emmintrin.h>

#include <cstring>

#include "platform/physics/BulletBridge.h"

// Bullet's joint set-up, the same operations in the same order (so the same
// rows to the bit), with each row's products done four lanes at a time. Rows
// and bodies are not 16-byte aligned, so loads and stores are unaligned.
namespace pg::phys {

namespace {

// The fourth float comes along too; its value does not matter to dots, which drops that lane.
inline __m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// x, y and z of `value`, and a zero fourth lane, as btVector3's own products leave it.
inline void store(btVector3& v, __m128 value) {
  // _mm_set_epi32 takes the highest lane first, so the 0 clears lane 3 and the all-ones masks keep
  // x, y and z.
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  _mm_storeu_ps(v.m_floats, _mm_and_ps(value, xyz));
}

// Four dot products of the lane-wise products p0..p3, each summed (x + y) + z as btVector3::dot does.
inline __m128 dots(__m128 p0, __m128 p1, __m128 p2, __m128 p3) {
  // After the transpose p0 holds the four x products, p1 the y, p2 the z and p3 the fourth lanes,
  // which are left out of the sum.
  _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
  return _mm_add_ps(_mm_add_ps(p0, p1), p2);
}

// The matrix with rows m0..m2 times v, as btMatrix3x3's operator* (a row's dot product per lane).
inline __m128 times(__m128 m0, __m128 m1, __m128 m2, __m128 v) {
  return dots(_mm_mul_ps(m0, v), _mm_mul_ps(m1, v), _mm_mul_ps(m2, v), _mm_setzero_ps());
}

}  // namespace

void JointSolver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
  for (int i = 0; i < numConstraints; ++i) {
    constraints[i]->buildJacobian();
    constraints[i]->internalSetAppliedImpulse(0.0f);
  }
  int totalRows = 0;
  // The resize leaves old contents in place, so the loop below has to write every entry, including
  // those of disabled joints.
  m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
  for (int i = 0; i < numConstraints; ++i) {
    btTypedConstraint::btConstraintInfo1& info1 = m_tmpConstraintSizesPool[i];
    if (btJointFeedback* fb = constraints[i]->getJointFeedback()) {
      fb->m_appliedForceBodyA.setZero();
      fb->m_appliedTorqueBodyA.setZero();
      fb->m_appliedForceBodyB.setZero();
      fb->m_appliedTorqueBodyB.setZero();
    }
    if (constraints[i]->isEnabled()) {
      constraints[i]->getInfo1(&info1);
    } else {
      // Zero rows makes the second pass skip the joint, so its bodies are not looked up for its
      // sake.
      info1.m_numConstraintRows = 0;
      info1.nub = 0;
    }
    totalRows += info1.m_numConstraintRows;
  }
  // Sized once for all joints, because convertRows works through raw pointers into the pool. Row
  // counts of 3, 0 and 6 give 9 rows, with slices starting at 0, 3 and 3.
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);
  int row = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const int count = m_tmpConstraintSizesPool[i].m_numConstraintRows;
    if (count) {
      btTypedConstraint& c = *constraints[i];
      const int bodyA = getOrInitSolverBody(c.getRigidBodyA(), info.m_timeStep);
      const int bodyB = getOrInitSolverBody(c.getRigidBodyB(), info.m_timeStep);
      convertRows(&m_tmpSolverNonContactConstraintPool[row], c, count, bodyA, bodyB, info);
    }
    row += count;
  }
}

void JointSolver::convertRows(btSolverConstraint* rows, btTypedConstraint& c, int count, int bodyA, int bodyB,
                              const btContactSolverInfo& info) {
  const btRigidBody& rbA = c.getRigidBodyA();
  const btRigidBody& rbB = c.getRigidBodyB();
  const btSolverBody& solverA = m_tmpSolverBodyPool[bodyA];
  const btSolverBody& solverB = m_tmpSolverBodyPool[bodyB];
  // A positive count on the joint overrides the solver's own. The largest one seen is kept so the
  // solver can run long enough for the joint that asks for most.
  const int iterations = c.getOverrideNumSolverIterations() > 0 ? c.getOverrideNumSolverIterations() : info.m_numIterations;
  if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
  for (int j = 0; j < count; ++j) {
    btSolverConstraint& r = rows[j];
    // Pool memory is uninitialised and a joint writes just the fields it uses, so each row starts
    // with zero axes and no bound on its impulse. This must come before getInfo2.
    std::memset(static_cast<void*>(&r), 0, sizeof(btSolverConstraint));
    r.m_lowerLimit = -SIMD_INFINITY;
    r.m_upperLimit = SIMD_INFINITY;
    r.m_appliedImpulse = 0.f;
    r.m_appliedPushImpulse = 0.f;
    r.m_solverBodyIdA = bodyA;
    r.m_solverBodyIdB = bodyB;
    r.m_overrideNumSolverIterations = iterations;
  }

  btTypedConstraint::btConstraintInfo2 info2;
  info2.fps = 1.f / info.m_timeStep;
  info2.erp = info.m_erp;
  info2.m_J1linearAxis = rows->m_contactNormal1;
  info2.m_J1angularAxis = rows->m_relpos1CrossNormal;
  info2.m_J2linearAxis = rows->m_contactNormal2;
  info2.m_J2angularAxis = rows->m_relpos2CrossNormal;
  // The stride is counted in floats, not bytes: a pointer to a field of row 0 plus rowskip lands
  // on the same field of row 1.
  info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
  info2.m_constraintError = &rows->m_rhs;
  // Set before getInfo2 because a joint may read cfm[0] as its default, as LimitConstraint does.
  rows->m_cfm = info.m_globalCfm;
  info2.m_damping = info.m_damping;
  info2.cfm = &rows->m_cfm;
  info2.m_lowerLimit = &rows->m_lowerLimit;
  info2.m_upperLimit = &rows->m_upperLimit;
  info2.m_numIterations = info.m_numIterations;
  c.getInfo2(&info2);

  const btScalar threshold = c.getBreakingImpulseThreshold();
  const btMatrix3x3& inertiaA = rbA.getInvInertiaTensorWorld();
  const btMatrix3x3& inertiaB = rbB.getInvInertiaTensorWorld();
  const __m128 a0 = load(inertiaA[0]), a1 = load(inertiaA[1]), a2 = load(inertiaA[2]);
  const __m128 b0 = load(inertiaB[0]), b1 = load(inertiaB[1]), b2 = load(inertiaB[2]);
  const __m128 turnA = load(rbA.getAngularFactor()), turnB = load(rbB.getAngularFactor());
  const __m128 invMassA = _mm_set1_ps(rbA.getInvMass()), invMassB = _mm_set1_ps(rbB.getInvMass());
  const btVector3 zero(0, 0, 0);
  // The velocities the rows start from: the bodies' own plus this step's force impulses.
  const __m128 velocityA =
      load(rbA.getLinearVelocity() + (solverA.m_originalBody ? solverA.m_externalForceImpulse : zero));
  const __m128 spinA = load(rbA.getAngularVelocity() + (solverA.m_originalBody ? solverA.m_externalTorqueImpulse : zero));
  const __m128 velocityB =
      load(rbB.getLinearVelocity() + (solverB.m_originalBody ? solverB.m_externalForceImpulse : zero));
  const __m128 spinB = load(rbB.getAngularVelocity() + (solverB.m_originalBody ? solverB.m_externalTorqueImpulse : zero));
  for (int j = 0; j < count; ++j) {
    btSolverConstraint& r = rows[j];
    // No row may push harder than the breaking threshold. With a threshold of 50, infinite limits
    // become -50 and 50, while an upper limit of 10 stays.
    if (r.m_upperLimit >= threshold) r.m_upperLimit = threshold;
    if (r.m_lowerLimit <= -threshold) r.m_lowerLimit = -threshold;
    r.m_originalContactPoint = &c;
    const __m128 n1 = load(r.m_contactNormal1), n2 = load(r.m_contactNormal2);
    const __m128 t1 = load(r.m_relpos1CrossNormal), t2 = load(r.m_relpos2CrossNormal);
    const __m128 inertiaTurnA = times(a0, a1, a2, t1);
    const __m128 inertiaTurnB = times(b0, b1, b2, t2);
    // The angular factor scales the stored component only; the effective mass below uses the
    // unscaled product.
    store(r.m_angularComponentA, _mm_mul_ps(inertiaTurnA, turnA));
    store(r.m_angularComponentB, _mm_mul_ps(inertiaTurnB, turnB));
    // Bullet's sum, in its order: ((n1 m1 . n1 + I1 t1 . t1) + n2 m2 . n2) + I2 t2 . t2.
    const __m128 parts = dots(_mm_mul_ps(_mm_mul_ps(n1, invMassA), n1), _mm_mul_ps(inertiaTurnA, t1),
                              _mm_mul_ps(_mm_mul_ps(n2, invMassB), n2), _mm_mul_ps(inertiaTurnB, t2));
    alignas(16) float part[4];
    _mm_store_ps(part, parts);
    btScalar sum = part[0];
    sum += part[1];
    sum += part[2];
    sum += part[3];
    // A sum near zero means neither body can respond along this row; 0 then makes the row inert
    // instead of dividing by zero. Two bodies of inverse mass 0.5, a unit normal and no turning
    // part give 1 / (0.5 + 0.5) = 1.
    r.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;
    const __m128 speeds = dots(_mm_mul_ps(n1, velocityA), _mm_mul_ps(t1, spinA), _mm_mul_ps(n2, velocityB),
                               _mm_mul_ps(t2, spinB));
    alignas(16) float speed[4];
    _mm_store_ps(speed, speeds);
    // Body A's share plus body B's, in this grouping because float addition depends on order.
    const btScalar along = (speed[0] + speed[1]) + (speed[2] + speed[3]);
    const btScalar velocityError = 0.f - along * info2.m_damping;
    // Until here m_rhs holds the velocity error written through m_constraintError; now it becomes
    // an impulse. An error of 3, a speed of 1, damping 1 and inverse 0.5 give 1.5 - 0.5 = 1.
    r.m_rhs = r.m_rhs * r.m_jacDiagABInv + velocityError * r.m_jacDiagABInv;
    r.m_appliedImpulse = 0.f;
  }
}

}  // namespace pg::phys
