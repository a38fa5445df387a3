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

inline void applyImpulse(btSolverBody& body, const btVector3& normal, const btVector3& angular, __m128 impulse) {
  if (!body.m_originalBody) return;
  // ((normal * invMass) * impulse) * linearFactor and angular * (impulse * angularFactor).
  const __m128 linear =
      _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(load(normal), load(body.m_invMass)), impulse),
                 load(body.m_linearFactor));
  const __m128 turn = _mm_mul_ps(load(angular), _mm_mul_ps(impulse, load(body.m_angularFactor)));
  addXyz(body.m_deltaLinearVelocity, linear);
  addXyz(body.m_deltaAngularVelocity, turn);
}

inline btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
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
  applyImpulse(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
  applyImpulse(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
  return deltaImpulse * (1. / c.m_jacDiagABInv);
}

}  // namespace

btScalar solveConstraintRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) { return solveRow(a, b, c); }

btScalar Solver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                              int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                              const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // The setup picks the row functions again.
  setConstraintRowSolverGeneric(solveConstraintRow);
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
  btScalar residual = 0;
  const int rows = m_tmpSolverNonContactConstraintPool.size();
  for (int j = 0; j < rows; ++j) {
    const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
    if (iteration < c.m_overrideNumSolverIterations) {
      const btScalar r = solveRow(m_tmpSolverBodyPool[c.m_solverBodyIdA], m_tmpSolverBodyPool[c.m_solverBodyIdB], c);
      residual = btMax(residual, r * r);
    }
  }
  // Then contacts and friction by Bullet itself, the joint rows hidden from it for the call.
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
  const btScalar rest = bullet();
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(rows);
  return btMax(residual, rest);
}

}  // namespace pg::phys
