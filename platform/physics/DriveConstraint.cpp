#include <algorithm>
#include <cmath>

#include "platform/physics/BulletBridge.h"

namespace pg::phys {

namespace {

// Rows whose constraint force mixing would exceed this are applied outside the
// iterative solve (see row()).
constexpr btScalar kMostMixingInSolver = 0.5f;

// Radians a drive asks its joint to turn in one step, at most. A stiff spring
// asks to close its whole error in one step; bodies turning that fast leave
// their joints (the chain's positions are integrated one straight step at a
// time, and Bullet turns a body at most a quarter of pi per step).
constexpr btScalar kMostTurnPerStep = 0.6f;

// cos(swing / 2) below which the twist/swing split gives way to the whole
// rotation: the split is exact above kSplitFrom (swing under ~143 degrees) and
// fully replaced below kSplitUntil (swing over ~166 degrees).
constexpr btScalar kSplitFrom = 0.3f;
constexpr btScalar kSplitUntil = 0.12f;

// Rotation vector (axis times angle) of a unit quaternion with w >= 0.
btVector3 rotationVector(const btQuaternion& q) {
  btVector3 v(q.x(), q.y(), q.z());
  btScalar s = v.length();
  if (s < btScalar(1e-9)) return v * btScalar(2);
  return v * (btScalar(2) * std::atan2(s, q.w()) / s);
}

bool sameDrive(const DriveConstraint::Axis& a, const DriveConstraint::Axis& b) {
  return a.on == b.on && a.spring == b.spring && a.damper == b.damper && a.maxForce == b.maxForce;
}

}  // namespace

DriveConstraint::DriveConstraint(btRigidBody& body, btRigidBody& other)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, body, other) {
  frameA.setIdentity();
  frameB.setIdentity();
}

void DriveConstraint::getInfo1(btConstraintInfo1* info) {
  int n = (twist.on ? 1 : 0) + (swingY.on ? 1 : 0) + (swingZ.on ? 1 : 0);
  for (const auto& a : linear) n += a.on ? 1 : 0;
  info->m_numConstraintRows = n;
  info->nub = 6 - n;
}

void DriveConstraint::row(btConstraintInfo2* info, int& r, const btVector3& linearAxis, const btVector3& angularA,
                          const btVector3& angularB, float error, float targetSpeed, const Axis& axis,
                          float invMass, float rowSpeed) {
  const int s = r * info->rowskip;
  ++r;
  for (int i = 0; i < 3; ++i) {
    info->m_J1linearAxis[s + i] = linearAxis[i];
    info->m_J1angularAxis[s + i] = angularA[i];
    if (info->m_J2linearAxis) info->m_J2linearAxis[s + i] = -linearAxis[i];
    if (info->m_J2angularAxis) info->m_J2angularAxis[s + i] = -angularB[i];
  }
  const btScalar h = btScalar(1) / info->fps;
  const btScalar k = axis.spring, c = axis.damper;
  const btScalar denom = h * k + c;
  const btScalar maxImpulse = std::isfinite(axis.maxForce) ? std::fabs(axis.maxForce) * h : SIMD_INFINITY;
  if (denom <= btScalar(0) || invMass <= btScalar(1e-12)) {
    // Nothing to drive (or nothing that can move): a row that asks for nothing.
    info->m_constraintError[s] = 0;
    info->cfm[s] = 0;
    info->m_lowerLimit[s] = 0;
    info->m_upperLimit[s] = 0;
    return;
  }
  const btScalar effectiveMass = btScalar(1) / invMass;
  const btScalar softness = h * denom;                 // impulse per unit of speed error
  const btScalar goalSpeed = (k * error + c * targetSpeed) / denom;
  const btScalar mixing = effectiveMass / softness;
  if (mixing <= kMostMixingInSolver) {
    // Solved with everything else: J v = goalSpeed - impulse / softness.
    info->m_constraintError[s] = goalSpeed;
    info->cfm[s] = mixing;
    info->m_lowerLimit[s] = -maxImpulse;
    info->m_upperLimit[s] = maxImpulse;
    return;
  }
  // Bullet's iteration over-relaxes a soft row by (1 + mixing) and stalls past
  // mixing 1; a spring that soft against the inertia it moves is stable when
  // applied directly (its frequency times the step is below 1.5), so its force
  // for this step is applied as a fixed impulse. The damper's share is capped
  // so it can at most stop the row, never reverse it.
  btScalar damping = c * (targetSpeed - rowSpeed) * h;
  const btScalar stop = std::fabs((targetSpeed - rowSpeed) * effectiveMass);
  damping = std::clamp(damping, -stop, stop);
  btScalar impulse = std::clamp(k * error * h + damping, -maxImpulse, maxImpulse);
  info->m_constraintError[s] = 0;
  info->cfm[s] = 0;
  info->m_lowerLimit[s] = impulse;
  info->m_upperLimit[s] = impulse;
}

void DriveConstraint::getInfo2(btConstraintInfo2* info) {
  const btRigidBody& a = m_rbA;
  const btRigidBody& b = m_rbB;
  const btTransform tA = a.getCenterOfMassTransform() * frameA;
  const btTransform tB = b.getCenterOfMassTransform() * frameB;
  const btMatrix3x3& invIA = a.getInvInertiaTensorWorld();
  const btMatrix3x3& invIB = b.getInvInertiaTensorWorld();
  // Velocities the solver starts from: the current ones plus this step's forces.
  const btScalar h = btScalar(1) / info->fps;
  const btVector3 vA = a.getLinearVelocity() + a.getTotalForce() * (a.getInvMass() * h) * a.getLinearFactor();
  const btVector3 vB = b.getLinearVelocity() + b.getTotalForce() * (b.getInvMass() * h) * b.getLinearFactor();
  const btVector3 wA = a.getAngularVelocity() + (invIA * a.getTotalTorque()) * h * a.getAngularFactor();
  const btVector3 wB = b.getAngularVelocity() + (invIB * b.getTotalTorque()) * h * b.getAngularFactor();
  const btVector3 zero(0, 0, 0);
  int r = 0;

  if (twist.on || swingY.on || swingZ.on) {
    const btQuaternion qA = tA.getRotation();
    const btQuaternion qB = tB.getRotation();
    // The rotation frame A still has to make, in frame A's axes.
    btQuaternion e = (qA.inverse() * qB) * goalRotation;
    e.normalize();
    if (e.w() < 0) e = -e;  // the short way round
    btVector3 err;
    // Twist about X, then the swing in Y and Z. Near a half-turn of swing the
    // twist is read from two near-zero components and flips from step to step,
    // which throws the body; there the whole rotation is used instead, blended
    // in so the error stays continuous.
    const btScalar twistLen = std::sqrt(e.w() * e.w() + e.x() * e.x());
    // A body held to the world with the same drive on every axis turns by the
    // whole rotation, the short way: split, a turn of several steps (see
    // kMostTurnPerStep) would tip it over its side on the way. A limb keeps the
    // split, its twist running along the limb.
    const bool wholeTurn = b.getInvMass() == 0 && sameDrive(twist, swingY) && sameDrive(twist, swingZ);
    const btScalar wholeShare =
        slerp || wholeTurn ? btScalar(1)
              : std::clamp((kSplitFrom - twistLen) / (kSplitFrom - kSplitUntil), btScalar(0), btScalar(1));
    if (wholeShare >= btScalar(1)) {
      err = rotationVector(e);
    } else {
      // twistLen >= kSplitUntil here, so the division is safe.
      const btQuaternion twistQ(e.x() / twistLen, 0, 0, e.w() / twistLen);
      const btScalar twistAngle = btScalar(2) * std::atan2(twistQ.x(), twistQ.w());
      btQuaternion swingQ = e * twistQ.inverse();
      if (swingQ.w() < 0) swingQ = -swingQ;
      const btVector3 sv = rotationVector(swingQ);
      err = btVector3(twistAngle, sv.y(), sv.z());
      if (wholeShare > btScalar(0)) err = err.lerp(rotationVector(e), wholeShare);
    }
    // The turn the springs ask for in this step, scaled down as a whole (so it
    // keeps its direction) where it is more than kMostTurnPerStep.
    const Axis* axes[3] = {&twist, &swingY, &swingZ};
    btVector3 goalSpin = goalAngularVelocity;
    btVector3 asked(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
      const btScalar denom = h * axes[i]->spring + axes[i]->damper;
      if (axes[i]->on && denom > btScalar(0))
        asked[i] = (axes[i]->spring * err[i] + axes[i]->damper * goalSpin[i]) / denom;
    }
    const btScalar askedTurn = asked.length() * h;
    if (askedTurn > kMostTurnPerStep) {
      const btScalar scale = kMostTurnPerStep / askedTurn;
      err *= scale;
      goalSpin *= scale;
    }
    const btMatrix3x3 basis(qA);
    for (int i = 0; i < 3; ++i) {
      if (!axes[i]->on) continue;
      btVector3 ax = basis.getColumn(i);
      btScalar invMass = ax.dot(invIA * ax) + ax.dot(invIB * ax);
      row(info, r, zero, ax, ax, err[i], goalSpin[i], *axes[i], invMass, (wA - wB).dot(ax));
    }
  }

  if (linear[0].on || linear[1].on || linear[2].on) {
    const btVector3 pA = tA.getOrigin();
    const btVector3 pB = tB.getOrigin();
    const btVector3 rA = pA - a.getCenterOfMassPosition();
    const btVector3 rB = pB - b.getCenterOfMassPosition();
    const btMatrix3x3 basisB(tB.getRotation());
    for (int i = 0; i < 3; ++i) {
      if (!linear[i].on) continue;
      btVector3 n = basisB.getColumn(i);
      btScalar position = n.dot(pA - pB);
      btVector3 cA = rA.cross(n), cB = rB.cross(n);
      btScalar invMass = a.getInvMass() + b.getInvMass() + cA.dot(invIA * cA) + cB.dot(invIB * cB);
      btScalar speed = n.dot(vA + wA.cross(rA) - vB - wB.cross(rB));
      row(info, r, n, cA, cB, goalPosition[i] - position, goalVelocity[i], linear[i], invMass, speed);
    }
  }
}

}  // namespace pg::phys
