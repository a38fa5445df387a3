#include <emmintrin.h>

#include "platform/physics/RowSolver.h"

// Bullet's reference row solve, the same operations in the same order (so the
// same results to the bit), with the per-component work done four lanes at a
// time: joint rows are most of what a ragdoll frame solves. Solver bodies are
// not 16-byte aligned, so loads and stores are unaligned.
namespace pg::phys {

namespace {

inline __m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

// Adds the x, y and z lanes of `add` to v, leaving its fourth lane as it was.
inline void addXyz(btVector3& v, __m128 add) {
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  _mm_storeu_ps(v.m_floats, _mm_add_ps(load(v), _mm_and_ps(add, xyz)));
}

// With unit factors (a body free on every axis, as ragdoll parts are) the two
// products by the factors change nothing (x * 1 is x to the bit), so they are left out.
template <bool kUnitFactors>
inline void applyImpulse(btSolverBody& body, const btVector3& normal, const btVector3& angular, __m128 impulse) {
  if (!body.m_originalBody) return;
  // ((normal * invMass) * impulse) * linearFactor and angular * (impulse * angularFactor).
  __m128 linear = _mm_mul_ps(_mm_mul_ps(load(normal), load(body.m_invMass)), impulse);
  __m128 turn;
  if constexpr (kUnitFactors) {
    turn = _mm_mul_ps(load(angular), impulse);
  } else {
    linear = _mm_mul_ps(linear, load(body.m_linearFactor));
    turn = _mm_mul_ps(load(angular), _mm_mul_ps(impulse, load(body.m_angularFactor)));
  }
  addXyz(body.m_deltaLinearVelocity, linear);
  addXyz(body.m_deltaAngularVelocity, turn);
}

// Solves the row and returns the impulse it applied.
template <bool kUnitFactors>
inline float solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  const float applied = c.m_appliedImpulse;
  const __m128 jac = _mm_set_ss(c.m_jacDiagABInv);
  __m128 delta = _mm_sub_ss(_mm_set_ss(c.m_rhs), _mm_mul_ss(_mm_set_ss(applied), _mm_set_ss(c.m_cfm)));
  // The four dot products at once, each summed (x + y) + z as btVector3::dot does.
  __m128 x = _mm_mul_ps(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity));
  __m128 y = _mm_mul_ps(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity));
  __m128 z = _mm_mul_ps(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity));
  __m128 w = _mm_mul_ps(load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity));
  _MM_TRANSPOSE4_PS(x, y, z, w);
  const __m128 dots = _mm_add_ps(_mm_add_ps(x, y), z);
  const __m128 alongA = _mm_add_ss(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(1, 1, 1, 1)));
  const __m128 alongB = _mm_add_ss(_mm_shuffle_ps(dots, dots, _MM_SHUFFLE(2, 2, 2, 2)),
                                   _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(3, 3, 3, 3)));
  delta = _mm_sub_ss(delta, _mm_mul_ss(alongA, jac));
  delta = _mm_sub_ss(delta, _mm_mul_ss(alongB, jac));
  float deltaImpulse = _mm_cvtss_f32(delta);
  const float sum = applied + deltaImpulse;
  if (sum < c.m_lowerLimit) {
    deltaImpulse = c.m_lowerLimit - applied;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (sum > c.m_upperLimit) {
    deltaImpulse = c.m_upperLimit - applied;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  const __m128 impulse = _mm_set1_ps(deltaImpulse);
  applyImpulse<kUnitFactors>(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
  applyImpulse<kUnitFactors>(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
  return deltaImpulse;
}

// The row's residual as Bullet computes it from the applied impulse.
inline btScalar residualOf(float deltaImpulse, const btSolverConstraint& c) {
  return deltaImpulse * (1. / c.m_jacDiagABInv);
}

bool unitFactors(const btSolverBody& b) {
  const btVector3& l = b.m_linearFactor;
  const btVector3& r = b.m_angularFactor;
  return l.x() == 1 && l.y() == 1 && l.z() == 1 && r.x() == 1 && r.y() == 1 && r.z() == 1;
}

// One iteration over the joint rows. Bullet keeps the largest squared residual
// only to end the iterations once it is at most the threshold; after one row
// exceeds it this iteration cannot be the last, so the other rows skip it.
template <bool kUnitFactors>
btScalar solveJointRows(const btAlignedObjectArray<btSolverConstraint>& pool, const btAlignedObjectArray<int>& order,
                        btAlignedObjectArray<btSolverBody>& bodyPool, int iteration, btScalar threshold) {
  const int rows = pool.size();
  if (rows == 0) return 0;
  // Plain pointers: the row solve's vector stores may alias anything, so the
  // arrays' own pointers would be read again for every row.
  const btSolverConstraint* const constraints = &pool[0];
  const int* const next = &order[0];
  btSolverBody* const bodies = &bodyPool[0];
  btScalar residual = 0;
  int j = 0;
  for (; j < rows && !(residual > threshold); ++j) {
    const btSolverConstraint& c = constraints[next[j]];
    if (iteration < c.m_overrideNumSolverIterations) {
      const btScalar r =
          residualOf(solveRow<kUnitFactors>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c), c);
      residual = btMax(residual, r * r);
    }
  }
  for (; j < rows; ++j) {
    const btSolverConstraint& c = constraints[next[j]];
    if (iteration < c.m_overrideNumSolverIterations)
      solveRow<kUnitFactors>(bodies[c.m_solverBodyIdA], bodies[c.m_solverBodyIdB], c);
  }
  return residual;
}

}  // namespace

btScalar solveConstraintRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  return residualOf(solveRow<false>(a, b, c), c);
}

btScalar Solver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                              int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                              const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // The setup picks the row functions again.
  setConstraintRowSolverGeneric(solveConstraintRow);
  unitFactors_ = true;
  for (int i = 0; i < m_tmpSolverBodyPool.size() && unitFactors_; ++i)
    if (m_tmpSolverBodyPool[i].m_originalBody && !unitFactors(m_tmpSolverBodyPool[i])) unitFactors_ = false;
  return r;
}

btScalar Solver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  auto bullet = [&] {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  };
  // Orders that shuffle or interleave rows are Bullet's alone.
  if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) return bullet();
  // The joint rows first, as Bullet solves them, without a call per row.
  const btScalar threshold = info.m_leastSquaresResidualThreshold;
  const btScalar residual =
      unitFactors_ ? solveJointRows<true>(m_tmpSolverNonContactConstraintPool, m_orderNonContactConstraintPool,
                                          m_tmpSolverBodyPool, iteration, threshold)
                   : solveJointRows<false>(m_tmpSolverNonContactConstraintPool, m_orderNonContactConstraintPool,
                                           m_tmpSolverBodyPool, iteration, threshold);
  // Then contacts and friction by Bullet itself, the joint rows hidden from it for the call.
  const int rows = m_tmpSolverNonContactConstraintPool.size();
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
  const btScalar rest = bullet();
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(rows);
  return btMax(residual, rest);
}

}  // namespace pg::phys
