/*
 * A six-axis joint that writes its own solver rows while its axes are in simple states, and
 * otherwise leaves the work to Bullet's general routine. getInfo2 makes that choice anew on each
 * call through plain(). writePlainRows then emits the angular rows followed by the linear ones,
 * moving one shared offset forward per row, so the rows written must agree with the count the
 * joint reported beforehand.
 */
#include "platform/physics/BulletBridge.h"

namespace pg::phys {

// The connected body, or Bullet's fixed body when there is none, is side A, and `body` is side B.
LimitConstraint::LimitConstraint(btRigidBody& body, btRigidBody* connected)
    : btGeneric6DofSpring2Constraint(connected ? *connected : getFixedBody(), body, btTransform::getIdentity(),
                                     btTransform::getIdentity(), RO_XYZ) {}

void LimitConstraint::getInfo2(btConstraintInfo2* info) {
  if (plain())
    writePlainRows(info);
  else
    btGeneric6DofSpring2Constraint::getInfo2(info);
}

// In Bullet's limit states 0 is free, 3 is locked and 4 has two separate ends. Angular axes may be
// in any of these, but a linear axis with a range goes to the general routine, since
// writePlainRows gives each linear axis at most one row.
bool LimitConstraint::plain() const {
  if (m_hasStaticBody || m_rotateOrder != RO_XYZ) return false;
  for (int i = 0; i < 3; ++i) {
    const int linear = m_linearLimits.m_currentLimit[i];
    if ((linear != 0 && linear != 3) || m_linearLimits.m_enableMotor[i] || m_linearLimits.m_enableSpring[i])
      return false;
    const btRotationalLimitMotor2& angular = m_angularLimits[i];
    const int range = angular.m_currentLimit;
    if ((range != 0 && range != 3 && range != 4) || angular.m_enableMotor || angular.m_enableSpring) return false;
    // Each axis's own stop error reduction, as set when the joint is made.
    if (!((m_flags >> (i * BT_6DOF_FLAGS_AXIS_SHIFT2)) & BT_6DOF_FLAGS_ERP_STOP2) ||
        !((m_flags >> ((i + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2)) & BT_6DOF_FLAGS_ERP_STOP2))
      return false;
  }
  return true;
}

void LimitConstraint::writePlainRows(btConstraintInfo2* info) {
  const btVector3& angVelA = m_rbA.getAngularVelocity();
  const btVector3& angVelB = m_rbB.getAngularVelocity();
  const int skip = info->rowskip;
  // An offset in floats that grows by rowskip, not a row index.
  int s = 0;
  auto angularJacobian = [&](const btVector3& axis) {
    for (int k = 0; k < 3; ++k) {
      info->m_J1angularAxis[s + k] = axis[k];
      info->m_J2angularAxis[s + k] = -axis[k];
    }
  };
  // Angular rows first, as Bullet solves them.
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    if (!limit.m_currentLimit) continue;
    const int flags = m_flags >> ((i + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2);
    if (!(flags & BT_6DOF_FLAGS_CFM_STOP2)) limit.m_stopCFM = info->cfm[0];
    if (!(flags & BT_6DOF_FLAGS_CFM_MOTO2)) limit.m_motorCFM = info->cfm[0];
    if (!(flags & BT_6DOF_FLAGS_ERP_MOTO2)) limit.m_motorERP = info->erp;
    const btVector3& axis = getAxis(i);
    // A ranged axis takes two rows, one per end. The lower end may only push up (0 to infinity),
    // the upper only down (-infinity to 0).
    if (limit.m_currentLimit == 4) {
      const btScalar vel = angVelA.dot(axis) - angVelB.dot(axis);
      angularJacobian(axis);
      btScalar error = info->fps * limit.m_stopERP * limit.m_currentLimitError * -1;
      // Bounce applies only when the motion runs against the stop, and only if it beats the
      // correction. With error 0.5, vel -2, stop ERP 0.2 and bounce 0.5, the test gives 0.9 and
      // the bounce of 1 replaces 0.5.
      if (error - vel * limit.m_stopERP > 0) {
        const btScalar bounce = -limit.m_bounce * vel;
        if (bounce > error) error = bounce;
      }
      info->m_constraintError[s] = error;
      info->m_lowerLimit[s] = 0;
      info->m_upperLimit[s] = SIMD_INFINITY;
      info->cfm[s] = limit.m_stopCFM;
      s += skip;
      angularJacobian(axis);
      error = info->fps * limit.m_stopERP * limit.m_currentLimitErrorHi * -1;
      // The same test mirrored: at the upper end corrections are negative, so the smaller value is
      // the stronger.
      if (error - vel * limit.m_stopERP < 0) {
        const btScalar bounce = -limit.m_bounce * vel;
        if (bounce < error) error = bounce;
      }
      info->m_constraintError[s] = error;
      info->m_lowerLimit[s] = -SIMD_INFINITY;
      info->m_upperLimit[s] = 0;
      info->cfm[s] = limit.m_stopCFM;
      s += skip;
    } else {
      angularJacobian(axis);
      // A locked axis needs one row that pushes both ways, and it has no bounce.
      info->m_constraintError[s] = info->fps * limit.m_stopERP * limit.m_currentLimitError * -1;
      info->m_lowerLimit[s] = -SIMD_INFINITY;
      info->m_upperLimit[s] = SIMD_INFINITY;
      info->cfm[s] = limit.m_stopCFM;
      s += skip;
    }
  }
  // Then the locked linear axes, along the connected side's frame.
  const btVector3 relA = m_calculatedTransformA.getOrigin() - m_rbA.getCenterOfMassTransform().getOrigin();
  const btVector3 relB = m_calculatedTransformB.getOrigin() - m_rbB.getCenterOfMassTransform().getOrigin();
  for (int i = 0; i < 3; ++i) {
    if (!m_linearLimits.m_currentLimit[i]) continue;
    const int flags = m_flags >> (i * BT_6DOF_FLAGS_AXIS_SHIFT2);
    const btScalar stopCFM = (flags & BT_6DOF_FLAGS_CFM_STOP2) ? m_linearLimits.m_stopCFM[i] : info->cfm[0];
    const btVector3 axis = m_calculatedTransformA.getBasis().getColumn(i);
    // The lever arms crossed with the axis give the turning effect on each body of a push along
    // that axis.
    const btVector3 crossA = relA.cross(axis), crossB = relB.cross(axis);
    for (int k = 0; k < 3; ++k) {
      info->m_J1linearAxis[s + k] = axis[k];
      info->m_J2linearAxis[s + k] = -axis[k];
      info->m_J1angularAxis[s + k] = crossA[k];
      info->m_J2angularAxis[s + k] = -crossB[k];
    }
    // The linear error enters with a positive sign, where the angular rows use -1.
    info->m_constraintError[s] = info->fps * m_linearLimits.m_stopERP[i] * m_linearLimits.m_currentLimitError[i] * 1;
    info->m_lowerLimit[s] = -SIMD_INFINITY;
    info->m_upperLimit[s] = SIMD_INFINITY;
    info->cfm[s] = stopCFM;
    s += skip;
  }
}

}  // namespace pg::phys
