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

// A range's far end keeps its row while it could be reached in this step:
// within twice the faster of the drive's asked turn and what the bodies' own
// motion may turn the joint at, plus this much spin (radians per second) that
// the other joints may add during the solve.
constexpr btScalar kReachSpeedFactor = 2.0f;
constexpr btScalar kReachSpin = 5.0f;
// Metres: a limb's half-length, about which a stopped body's speed becomes spin.
constexpr btScalar kReachLever = 0.25f;

// Rotation vector (axis times angle) of a unit quaternion with w >= 0.
btVector3 rotationVector(const btQuaternion& q) {
  btVector3 v(q.x(), q.y(), q.z());
  btScalar s = v.length();
  if (s < btScalar(1e-9)) return v * btScalar(2);
  return v * (btScalar(2) * std::atan2(s, q.w()) / s);
}

bool sameDrive(const JointConstraint::Axis& a, const JointConstraint::Axis& b) {
  return a.on == b.on && a.spring == b.spring && a.damper == b.damper && a.maxForce == b.maxForce;
}

}  // namespace

JointConstraint::JointConstraint(btRigidBody& body, btRigidBody* connected)
    : btGeneric6DofSpring2Constraint(connected ? *connected : getFixedBody(), body, btTransform::getIdentity(),
                                     btTransform::getIdentity(), RO_XYZ) {}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
  // Bullet's rows first; this also brings the frames and the limits' state up to date.
  btGeneric6DofSpring2Constraint::getInfo1(info);
  driveCount_ = 0;
  for (const Axis* a : {&twist, &swingY, &swingZ, &linear[0], &linear[1], &linear[2]}) driveCount_ += a->on ? 1 : 0;
  endCount_ = 0;
  takenOver_ = 0;
  // The step is known from the last solve; before the first one Bullet keeps its rows.
  if (preparedStep_ > btScalar(0)) {
    btVector3 steered;
    prepareDrive(preparedStep_, steered);
    chooseLimitEnds(steered, preparedStep_);
  }
  limitRows_ = info->m_numConstraintRows - 2 * takenOver_;
  info->m_numConstraintRows = limitRows_ + endCount_ + driveCount_;
}

void JointConstraint::chooseLimitEnds(const btVector3& steeredSpin, btScalar h) {
  // What the joint may turn at in this step beyond what its drive asks: both
  // bodies' spins, and their speeds turned into spin about a limb's length by
  // a contact that stops one of them.
  const btScalar spin = m_rbA.getAngularVelocity().length() + m_rbB.getAngularVelocity().length() +
                        (m_rbA.getLinearVelocity().length() + m_rbB.getLinearVelocity().length()) / kReachLever;
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    // Only a plain range (no motor, spring or bounce).
    if (limit.m_currentLimit != 4 || limit.m_enableMotor || limit.m_enableSpring || limit.m_bounce > 0) continue;
    const btScalar toLow = limit.m_currentLimitError;     // angle - low
    const btScalar toHigh = -limit.m_currentLimitErrorHi;  // high - angle
    const btVector3& axis = getAxis(i);
    const btScalar speed = std::max(std::fabs(steeredSpin.dot(axis)), spin);
    // Bullet's range row pushes once the joint closes on an end faster than stopERP * room per step.
    const btScalar reach = (kReachSpeedFactor * speed + kReachSpin) * h;
    const bool lowNear = toLow <= toHigh;
    const btScalar far = lowNear ? toHigh : toLow;
    if (!(limit.m_stopERP * far > reach)) continue;  // both ends in reach: Bullet's two rows
    limit.m_currentLimit = 0;
    ++takenOver_;
    ends_[endCount_++] = 2 * i + (lowNear ? 0 : 1);
  }
}

void JointConstraint::writeLimitRow(btConstraintInfo2* info, int r, int end) const {
  const int s = r * info->rowskip;
  const btRotationalLimitMotor2& limit = m_angularLimits[end / 2];
  const bool high = end % 2 == 1;
  const btVector3& axis = getAxis(end / 2);
  for (int i = 0; i < 3; ++i) {
    info->m_J1linearAxis[s + i] = 0;
    info->m_J1angularAxis[s + i] = axis[i];
    if (info->m_J2linearAxis) info->m_J2linearAxis[s + i] = 0;
    if (info->m_J2angularAxis) info->m_J2angularAxis[s + i] = -axis[i];
  }
  // As Bullet's range rows: the low end only pushes the angle up, the high end only down.
  info->m_constraintError[s] =
      -info->fps * limit.m_stopERP * (high ? limit.m_currentLimitErrorHi : limit.m_currentLimitError);
  info->cfm[s] = limit.m_stopCFM;
  info->m_lowerLimit[s] = high ? -SIMD_INFINITY : btScalar(0);
  info->m_upperLimit[s] = high ? btScalar(0) : SIMD_INFINITY;
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
  btGeneric6DofSpring2Constraint::getInfo2(info);
  const btScalar h = btScalar(1) / info->fps;
  if (h != preparedStep_) {
    btVector3 steered;
    prepareDrive(h, steered);
    preparedStep_ = h;
  }
  for (int i = 0; i < endCount_; ++i) writeLimitRow(info, limitRows_ + i, ends_[i]);
  for (int i = 0; i < driveCount_; ++i) writeRow(info, limitRows_ + endCount_ + i, drive_[i]);
}

void JointConstraint::writeRow(btConstraintInfo2* info, int r, const DriveRow& d) {
  const int s = r * info->rowskip;
  // Bullet's A is the connected side: its Jacobian is the negative one.
  for (int i = 0; i < 3; ++i) {
    info->m_J1linearAxis[s + i] = -d.linear[i];
    info->m_J1angularAxis[s + i] = -d.angularConnected[i];
    if (info->m_J2linearAxis) info->m_J2linearAxis[s + i] = d.linear[i];
    if (info->m_J2angularAxis) info->m_J2angularAxis[s + i] = d.angularBody[i];
  }
  const btScalar h = btScalar(1) / info->fps;
  const Axis& axis = *d.axis;
  const btScalar k = axis.spring, c = axis.damper;
  const btScalar denom = h * k + c;
  const btScalar maxImpulse = std::isfinite(axis.maxForce) ? std::fabs(axis.maxForce) * h : SIMD_INFINITY;
  if (denom <= btScalar(0) || d.invMass <= btScalar(1e-12)) {
    // Nothing to drive (or nothing that can move): a row that asks for nothing.
    info->m_constraintError[s] = 0;
    info->cfm[s] = 0;
    info->m_lowerLimit[s] = 0;
    info->m_upperLimit[s] = 0;
    return;
  }
  const btScalar effectiveMass = btScalar(1) / d.invMass;
  const btScalar softness = h * denom;                 // impulse per unit of speed error
  const btScalar goalSpeed = (k * d.error + c * d.targetSpeed) / denom;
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
  btScalar damping = c * (d.targetSpeed - d.rowSpeed) * h;
  const btScalar stop = std::fabs((d.targetSpeed - d.rowSpeed) * effectiveMass);
  damping = std::clamp(damping, -stop, stop);
  btScalar impulse = std::clamp(k * d.error * h + damping, -maxImpulse, maxImpulse);
  info->m_constraintError[s] = 0;
  info->cfm[s] = 0;
  info->m_lowerLimit[s] = impulse;
  info->m_upperLimit[s] = impulse;
}

void JointConstraint::prepareDrive(btScalar h, btVector3& steeredSpin) {
  const btRigidBody& a = m_rbB;  // the joint's body
  const btRigidBody& b = m_rbA;  // the connected side
  const btTransform& tA = m_calculatedTransformB;
  const btTransform& tB = m_calculatedTransformA;
  const btMatrix3x3& invIA = a.getInvInertiaTensorWorld();
  const btMatrix3x3& invIB = b.getInvInertiaTensorWorld();
  // Velocities the solver starts from: the current ones plus this step's forces.
  const btVector3 vA = a.getLinearVelocity() + a.getTotalForce() * (a.getInvMass() * h) * a.getLinearFactor();
  const btVector3 vB = b.getLinearVelocity() + b.getTotalForce() * (b.getInvMass() * h) * b.getLinearFactor();
  const btVector3 wA = a.getAngularVelocity() + (invIA * a.getTotalTorque()) * h * a.getAngularFactor();
  const btVector3 wB = b.getAngularVelocity() + (invIB * b.getTotalTorque()) * h * b.getAngularFactor();
  const btVector3 zero(0, 0, 0);
  steeredSpin = wA - wB;
  int r = 0;
  auto add = [&](const btVector3& lin, const btVector3& angA, const btVector3& angB, btScalar error, btScalar target,
                 const Axis& axis, btScalar invMass, btScalar rowSpeed) {
    drive_[r++] = DriveRow{lin, angA, angB, error, target, invMass, rowSpeed, &axis};
  };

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
    btVector3 steered(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
      btVector3 ax = basis.getColumn(i);
      const btScalar rowSpeed = (wA - wB).dot(ax);
      if (!axes[i]->on) {
        steered += ax * rowSpeed;
        continue;
      }
      btScalar invMass = ax.dot(invIA * ax) + ax.dot(invIB * ax);
      add(zero, ax, ax, err[i], goalSpin[i], *axes[i], invMass, rowSpeed);
      const btScalar denom = h * axes[i]->spring + axes[i]->damper;
      if (denom > btScalar(0)) steered += ax * ((axes[i]->spring * err[i] + axes[i]->damper * goalSpin[i]) / denom);
    }
    steeredSpin = steered;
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
      add(n, cA, cB, goalPosition[i] - position, goalVelocity[i], linear[i], invMass, speed);
    }
  }
}

}  // namespace pg::phys
