#include <cstring>

#include "platform/physics/BulletBridge.h"

namespace pg::phys {

void JointSolver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
  for (int i = 0; i < numConstraints; ++i) {
    constraints[i]->buildJacobian();
    constraints[i]->internalSetAppliedImpulse(0.0f);
  }
  int totalRows = 0;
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
      info1.m_numConstraintRows = 0;
      info1.nub = 0;
    }
    totalRows += info1.m_numConstraintRows;
  }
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
  const int iterations = c.getOverrideNumSolverIterations() > 0 ? c.getOverrideNumSolverIterations() : info.m_numIterations;
  if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
  for (int j = 0; j < count; ++j) {
    btSolverConstraint& r = rows[j];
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
  info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
  info2.m_constraintError = &rows->m_rhs;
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
  const btVector3& turnA = rbA.getAngularFactor();
  const btVector3& turnB = rbB.getAngularFactor();
  const btScalar invMassA = rbA.getInvMass(), invMassB = rbB.getInvMass();
  const btVector3 zero(0, 0, 0);
  // The velocities the rows start from: the bodies' own plus this step's force impulses.
  const btVector3 velocityA = rbA.getLinearVelocity() + (solverA.m_originalBody ? solverA.m_externalForceImpulse : zero);
  const btVector3 spinA = rbA.getAngularVelocity() + (solverA.m_originalBody ? solverA.m_externalTorqueImpulse : zero);
  const btVector3 velocityB = rbB.getLinearVelocity() + (solverB.m_originalBody ? solverB.m_externalForceImpulse : zero);
  const btVector3 spinB = rbB.getAngularVelocity() + (solverB.m_originalBody ? solverB.m_externalTorqueImpulse : zero);
  for (int j = 0; j < count; ++j) {
    btSolverConstraint& r = rows[j];
    if (r.m_upperLimit >= threshold) r.m_upperLimit = threshold;
    if (r.m_lowerLimit <= -threshold) r.m_lowerLimit = -threshold;
    r.m_originalContactPoint = &c;
    const btVector3 inertiaTurnA = inertiaA * r.m_relpos1CrossNormal;
    const btVector3 inertiaTurnB = inertiaB * r.m_relpos2CrossNormal;
    r.m_angularComponentA = inertiaTurnA * turnA;
    r.m_angularComponentB = inertiaTurnB * turnB;
    btScalar sum = (r.m_contactNormal1 * invMassA).dot(r.m_contactNormal1);
    sum += inertiaTurnA.dot(r.m_relpos1CrossNormal);
    sum += (r.m_contactNormal2 * invMassB).dot(r.m_contactNormal2);
    sum += inertiaTurnB.dot(r.m_relpos2CrossNormal);
    r.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;
    const btScalar along = (r.m_contactNormal1.dot(velocityA) + r.m_relpos1CrossNormal.dot(spinA)) +
                           (r.m_contactNormal2.dot(velocityB) + r.m_relpos2CrossNormal.dot(spinB));
    const btScalar velocityError = 0.f - along * info2.m_damping;
    r.m_rhs = r.m_rhs * r.m_jacDiagABInv + velocityError * r.m_jacDiagABInv;
    r.m_appliedImpulse = 0.f;
  }
}

}  // namespace pg::phys
