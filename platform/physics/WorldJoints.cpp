// The world's joints: made from their components, configured, synced and broken.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

// Error reduction of limited and locked angular axes: half the drift each
// step; more makes stiff chains jitter against their drives.
constexpr btScalar kLimitErp = 0.5f;
// Error reduction of the linear axes, which hold the anchors together.
constexpr btScalar kAnchorErp = 0.8f;
// Orthonormal joint frame from a primary and a secondary axis.
Quat jointFrame(Vec3 primary, Vec3 secondary) {
  // A primary axis with almost no length cannot be normalized, so the frame falls back to X.
  Vec3 x = glm::length(primary) > 1e-9f ? glm::normalize(primary) : Vec3(1, 0, 0);
  // Removes the part of the secondary axis that runs along x, so the input axes need not be
  // perpendicular.
  Vec3 y = secondary - x * glm::dot(x, secondary);
  // The two axes were parallel, so a helper axis replaces the secondary: world Y, or Z when x
  // itself is close to Y. With primary (0,1,0) and secondary (0,1,0), the helper is Z, y becomes
  // (0,0,1) and z becomes (1,0,0).
  if (glm::length(y) < 1e-6f) {
    y = glm::cross(std::fabs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1), x);
    y = glm::cross(x, y);
  }
  y = glm::normalize(y);
  Vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float radians(float degrees) { return degrees * kDeg2Rad; }
// Bullet wraps angular limits into (-pi, pi]; keep them just inside.
float limitRadians(float degrees) { return radians(std::clamp(degrees, -179.5f, 179.5f)); }

}  // namespace

// --- joints ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::unmakeJoint(Joint& j) {
  auto& ji = j.impl();
  // The world holds plain pointers to both constraints, so they have to leave it before the resets
  // below free them.
  if (ji.inWorld) {
    if (ji.limits) world.removeConstraint(ji.limits.get());
    if (ji.drive) world.removeConstraint(ji.drive.get());
  }
  ji.inWorld = false;
  ji.limits.reset();
  ji.drive.reset();
  // Clearing made sends the next syncJoint down the makeJoint path; the broken and orphaned flags
  // are left as they are.
  ji.made = false;
  ji.body = nullptr;
  ji.connected = nullptr;
}

// Anchors are stored relative to the object's origin, while Bullet places a body's frame at its
// center of mass, so that offset is subtracted. An anchor at (0,1,0) with the center at (0,0.5,0)
// gives a frame origin of (0,0.5,0). Without a connected body, anchorB is already a world position
// and stays as it is.
void PhysicsWorld::Impl::updateJointFrames(Joint& j) {
  auto& ji = j.impl();
  Vec3 comA = ji.body->impl().com;
  btTransform frameA = bt(ji.anchorA - comA, ji.frameRotA);
  btTransform frameB = ji.connected ? bt(ji.anchorB - ji.connected->impl().com, ji.frameRotB) : bt(ji.anchorB, ji.frameRotB);
  // The limits measure the body against the connected side: Bullet's A is the connected side.
  ji.limits->setFrames(frameB, frameA);
  ji.drive->frameA = frameA;
  ji.drive->frameB = frameB;
  // Remembers which centers of mass the frames were computed for; configureJoint compares these
  // and recomputes the frames when either has changed.
  ji.comRevisionA = ji.body->impl().comRevision;
  ji.comRevisionB = ji.connected ? ji.connected->impl().comRevision : 0;
}

// Gives both constraints more solver iterations than the world's own count. The count is read at
// the time of the call, so it does not follow later changes by itself.
void PhysicsWorld::Impl::setJointIterations(Joint& j) {
  auto& ji = j.impl();
  const int n = world.getSolverInfo().m_numIterations + phys::kJointExtraIterations;
  ji.limits->setOverrideNumSolverIterations(n);
  ji.drive->setOverrideNumSolverIterations(n);
}

// Expects the checks of syncJoint to have passed: the object has a body, and both bodies are built
// and in the world. Both joint frames are taken from the current poses, so the pose at this moment
// becomes the zero angle for limits and drives.
void PhysicsWorld::Impl::makeJoint(Joint& j) {
  auto& ji = j.impl();
  Rigidbody* a = j.gameObject().getComponent<Rigidbody>();
  Rigidbody* b = j.connectedBody.get();
  ji.body = a;
  ji.connected = b;
  auto& ai = a->impl();
  Vec3 posA = ai.objectPosition();
  Quat rotA = ai.objectRotation();

  Vec3 secondary(0, 1, 0);
  switch (j.kind()) {
    case Joint::Kind::Configurable: secondary = static_cast<ConfigurableJoint&>(j).secondaryAxis; break;
    case Joint::Kind::Character: secondary = static_cast<CharacterJoint&>(j).swingAxis; break;
    default: break;
  }
  // A fixed joint locks all six axes, so the direction of its frame does not matter and its axis
  // setting is ignored.
  Vec3 primary = j.kind() == Joint::Kind::Fixed ? Vec3(1, 0, 0) : j.axis;
  // One bad value among the three replaces both axes, even if only the anchor is at fault; the
  // anchor gets its own fallback below.
  if (!finite(primary) || !finite(secondary) || !finite(j.anchor)) {
    logLine(j.gameObject().name, ": joint axes or anchor not finite; using the defaults");
    primary = Vec3(1, 0, 0);
    secondary = Vec3(0, 1, 0);
  }
  ji.frameRotA = jointFrame(primary, secondary);
  Vec3 anchorWorld = j.transform().transformPoint(finite(j.anchor) ? j.anchor : Vec3(0));
  // The anchor goes to world space through the full transform but comes back by position and
  // rotation only, so the object's scale is already contained in anchorA.
  ji.anchorA = glm::inverse(rotA) * (anchorWorld - posA);
  Quat frameWorld = rotA * ji.frameRotA;
  if (b) {
    auto& bi = b->impl();
    Vec3 posB = bi.objectPosition();
    Quat rotB = bi.objectRotation();
    Vec3 connectedWorld = j.autoConfigureConnectedAnchor ? anchorWorld : b->transform().transformPoint(j.connectedAnchor);
    ji.anchorB = glm::inverse(rotB) * (connectedWorld - posB);
    // Expresses the same world frame from the connected side, so the two frames line up exactly
    // when the joint is made.
    ji.frameRotB = glm::normalize(glm::inverse(rotB) * frameWorld);
    // Writes the computed anchor back to the component, in the connected object's local space. In
    // the branch without a connected body it is a world position instead.
    if (j.autoConfigureConnectedAnchor) j.connectedAnchor = b->transform().inverseTransformPoint(anchorWorld);
  } else {
    ji.anchorB = j.autoConfigureConnectedAnchor ? anchorWorld : j.connectedAnchor;
    ji.frameRotB = frameWorld;
    if (j.autoConfigureConnectedAnchor) j.connectedAnchor = anchorWorld;
  }

  btRigidBody& bodyA = *ai.body;
  btRigidBody* bodyB = b ? b->impl().body.get() : nullptr;
  ji.limits = std::make_unique<LimitConstraint>(bodyA, bodyB);
  ji.drive = std::make_unique<DriveConstraint>(bodyA, bodyB ? *bodyB : btTypedConstraint::getFixedBody());
  // Marks the new constraints as unconfigured, so configureJoint applies every setting to them
  // even if the settings equal those of the previous pair.
  ji.configured = false;
  ji.solverIterations = -1;
  // Axes 0 to 2 are linear and 3 to 5 angular.
  for (int i = 0; i < 6; ++i) ji.limits->setParam(BT_CONSTRAINT_STOP_ERP, i < 3 ? kAnchorErp : kLimitErp, i);
  // Has to come before configureJoint, which compares the stored center of mass revisions with the
  // bodies' current ones.
  updateJointFrames(j);
  // The solver writes the applied forces into these two records, and checkBreaks reads them, so
  // they must live as long as the constraints.
  ji.limits->setJointFeedback(&ji.limitsFeedback);
  ji.drive->setJointFeedback(&ji.driveFeedback);
  configureJoint(j);
  setJointIterations(j);
  // The second argument turns off collision between the two linked bodies. Setting it on one
  // constraint is enough, and a joint to the world has no second body to exclude. The flag is read
  // at this point, so a later change to enableCollision needs the joint to be made again.
  world.addConstraint(ji.limits.get(), b != nullptr && !j.enableCollision);
  world.addConstraint(ji.drive.get(), false);
  ji.inWorld = true;
  ji.made = true;
}

// Runs at creation and again on each sync of a made joint, so the work is guarded by comparisons
// with what was applied last.
void PhysicsWorld::Impl::configureJoint(Joint& j) {
  auto& ji = j.impl();
  if (ji.comRevisionA != ji.body->impl().comRevision ||
      (ji.connected && ji.comRevisionB != ji.connected->impl().comRevision))
    updateJointFrames(j);
  // Limits and drives are rebuilt only when a setting changed; a target that
  // moves every step only rewrites the drive's goal.
  JointSettings now = JointSettings::of(j);
  if (!ji.configured || !(now == ji.settings)) {
    applyJointSettings(j);
    ji.settings = now;
    ji.configured = true;
  }
  // Only configurable joints have their goals refreshed here; a hinge's spring goal is written by
  // applyJointSettings.
  if (j.kind() == Joint::Kind::Configurable) setDriveGoals(static_cast<ConfigurableJoint&>(j), *ji.drive);
  if (ji.solverIterations != j.solverIterations) {
    // Read by the island solve (IslandSolve.cpp).
    ji.limits->setUserConstraintId(j.solverIterations);
    ji.drive->setUserConstraintId(j.solverIterations);
    ji.solverIterations = j.solverIterations;
  }
}

void PhysicsWorld::Impl::setDriveGoals(const ConfigurableJoint& c, DriveConstraint& drive) {
  // The drive turns the body to the inverse of the written target.
  Quat t = c.targetRotation;
  // The length is needed because the written quaternion may not be a unit one; a zero or
  // non-finite target becomes no rotation. For x, y, z, w of 0, 0, 3, 4 the length is 5 and the
  // goal is 0, 0, -0.6, 0.8.
  float len = finite(t) ? std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z + t.w * t.w) : 0.0f;
  drive.goalRotation =
      len > 1e-9f ? btQuaternion(-t.x / len, -t.y / len, -t.z / len, t.w / len) : btQuaternion(0, 0, 0, 1);
  // These goals are negated in the same way as the rotation. One non-finite component makes the
  // whole vector zero, not just that component.
  drive.goalAngularVelocity = finite(c.targetAngularVelocity) ? -bt(c.targetAngularVelocity) : btVector3(0, 0, 0);
  drive.goalPosition = finite(c.targetPosition) ? -bt(c.targetPosition) : btVector3(0, 0, 0);
  drive.goalVelocity = finite(c.targetVelocity) ? -bt(c.targetVelocity) : btVector3(0, 0, 0);
}

// Rewrites the limits, bounces, motor and drives from the component. It first switches off what an
// earlier configuration may have left on, then each joint kind turns on what it needs.
void PhysicsWorld::Impl::applyJointSettings(Joint& j) {
  auto& ji = j.impl();
  LimitConstraint& lim = *ji.limits;
  DriveConstraint& drive = *ji.drive;

  // Bullet's limits measure the connected side against the body: angles are mirrored.
  auto setRange = [&](int axis, float lo, float hi) {
    // Bullet treats a lower limit above the upper one as a free axis, so reversed limits are
    // swapped. A twist range given as 30 to -10 degrees becomes -10 to 30, and then mirrored -30
    // to 10.
    if (lo > hi) std::swap(lo, hi);
    if (axis >= 3)
      lim.setLimit(axis, -hi, -lo);
    else
      lim.setLimit(axis, lo, hi);
  };
  auto setMotion = [&](int axis, JointMotion m, float lo, float hi) {
    switch (m) {
      case JointMotion::Locked: lim.setLimit(axis, 0, 0); break;
      case JointMotion::Limited: setRange(axis, lo, hi); break;
      // A lower limit above the upper one is Bullet's way to leave an axis free.
      case JointMotion::Free: lim.setLimit(axis, 1, -1); break;
    }
  };
  auto driveAxis = [](const JointDrive& d, bool allowed) {
    // Negative or non-finite gains count as zero, and a drive with neither spring nor damper stays
    // off. An infinite maximum force is kept, as it means no cap; only NaN becomes zero.
    DriveConstraint::Axis a;
    a.spring = std::isfinite(d.positionSpring) ? std::max(0.0f, d.positionSpring) : 0.0f;
    a.damper = std::isfinite(d.positionDamper) ? std::max(0.0f, d.positionDamper) : 0.0f;
    a.maxForce = std::isnan(d.maximumForce) ? 0.0f : d.maximumForce;
    a.on = allowed && (a.spring > 0 || a.damper > 0);
    return a;
  };
  // The constraints outlive a change of settings, so without this reset a motor or spring that was
  // just disabled would keep acting.
  drive.twist = drive.swingY = drive.swingZ = DriveConstraint::Axis{};
  for (auto& l : drive.linear) l = DriveConstraint::Axis{};
  drive.slerp = false;
  lim.enableMotor(3, false);

  switch (j.kind()) {
    case Joint::Kind::Fixed:
      for (int i = 0; i < 6; ++i) lim.setLimit(i, 0, 0);
      break;
    case Joint::Kind::Hinge: {
      auto& h = static_cast<HingeJoint&>(j);
      for (int i = 0; i < 3; ++i) lim.setLimit(i, 0, 0);
      // Both swing axes are locked, which leaves the twist about the joint's X axis as the hinge's
      // only motion.
      lim.setLimit(4, 0, 0);
      lim.setLimit(5, 0, 0);
      if (h.useLimits)
        setRange(3, limitRadians(h.limits.min), limitRadians(h.limits.max));
      else
        lim.setLimit(3, 1, -1);
      lim.setBounce(3, std::clamp(h.limits.bounciness, 0.0f, 1.0f));
      if (h.useMotor && std::isfinite(h.motor.targetVelocity) && std::isfinite(h.motor.force)) {
        lim.enableMotor(3, true);
        // The sign is flipped for the same reason as the angles in setRange: 90 degrees per second
        // becomes about -1.57 radians per second.
        lim.setTargetVelocity(3, -radians(h.motor.targetVelocity));
        lim.setMaxMotorForce(3, std::max(0.0f, h.motor.force));
      }
      if (h.useSpring) {
        // The spring works through the drive constraint with no force cap, while the motor belongs
        // to the limit constraint, so a hinge can use both at once.
        drive.twist = driveAxis(JointDrive{h.spring.spring, h.spring.damper, kInfinity}, true);
        float target = std::isfinite(h.spring.targetPosition) ? radians(h.spring.targetPosition) : 0.0f;
        drive.goalRotation = btQuaternion(btVector3(1, 0, 0), target);
        drive.goalAngularVelocity = btVector3(0, 0, 0);
      }
      break;
    }
    case Joint::Kind::Character: {
      auto& c = static_cast<CharacterJoint&>(j);
      for (int i = 0; i < 3; ++i) lim.setLimit(i, 0, 0);
      setRange(3, limitRadians(c.lowTwistLimit.limit), limitRadians(c.highTwistLimit.limit));
      // Swing ranges are symmetric and the sign of the setting is dropped: -40 and 40 both allow
      // -40 to 40 degrees.
      float s1 = std::fabs(limitRadians(c.swing1Limit.limit)), s2 = std::fabs(limitRadians(c.swing2Limit.limit));
      setRange(4, -s1, s1);
      setRange(5, -s2, s2);
      // An axis has a single bounce value, so the larger of the two ends is used for both.
      lim.setBounce(3, std::clamp(std::max(c.lowTwistLimit.bounciness, c.highTwistLimit.bounciness), 0.0f, 1.0f));
      lim.setBounce(4, std::clamp(c.swing1Limit.bounciness, 0.0f, 1.0f));
      lim.setBounce(5, std::clamp(c.swing2Limit.bounciness, 0.0f, 1.0f));
      break;
    }
    case Joint::Kind::Configurable: {
      auto& c = static_cast<ConfigurableJoint&>(j);
      // One distance serves all three linear axes. A non-finite limit becomes zero, so a limited
      // axis then holds as if locked.
      float lin = std::isfinite(c.linearLimit.limit) ? std::fabs(c.linearLimit.limit) : 0.0f;
      setMotion(0, c.xMotion, -lin, lin);
      setMotion(1, c.yMotion, -lin, lin);
      setMotion(2, c.zMotion, -lin, lin);
      setMotion(3, c.angularXMotion, limitRadians(c.lowAngularXLimit.limit), limitRadians(c.highAngularXLimit.limit));
      float ly = std::fabs(limitRadians(c.angularYLimit.limit)), lz = std::fabs(limitRadians(c.angularZLimit.limit));
      setMotion(4, c.angularYMotion, -ly, ly);
      setMotion(5, c.angularZMotion, -lz, lz);
      lim.setBounce(3, std::clamp(std::max(c.lowAngularXLimit.bounciness, c.highAngularXLimit.bounciness), 0.0f, 1.0f));
      lim.setBounce(4, std::clamp(c.angularYLimit.bounciness, 0.0f, 1.0f));
      lim.setBounce(5, std::clamp(c.angularZLimit.bounciness, 0.0f, 1.0f));
      for (int i = 0; i < 3; ++i) lim.setBounce(i, std::clamp(c.linearLimit.bounciness, 0.0f, 1.0f));

      // These are true for limited axes as well as free ones; only a locked axis refuses a drive.
      const bool xFree = c.angularXMotion != JointMotion::Locked;
      const bool yFree = c.angularYMotion != JointMotion::Locked;
      const bool zFree = c.angularZMotion != JointMotion::Locked;
      if (c.rotationDriveMode == RotationDriveMode::Slerp) {
        drive.slerp = true;
        drive.twist = driveAxis(c.slerpDrive, xFree);
        drive.swingY = driveAxis(c.slerpDrive, yFree);
        drive.swingZ = driveAxis(c.slerpDrive, zFree);
      } else {
        drive.twist = driveAxis(c.angularXDrive, xFree);
        drive.swingY = driveAxis(c.angularYZDrive, yFree);
        drive.swingZ = driveAxis(c.angularYZDrive, zFree);
      }
      const JointMotion motions[3] = {c.xMotion, c.yMotion, c.zMotion};
      const JointDrive* drives[3] = {&c.xDrive, &c.yDrive, &c.zDrive};
      for (int i = 0; i < 3; ++i) drive.linear[i] = driveAxis(*drives[i], motions[i] != JointMotion::Locked);
      break;
    }
  }
}

// Brings one joint in line with its component: it drops constraints whose bodies changed or left
// the world, then makes new ones or updates those that remain.
void PhysicsWorld::Impl::syncJoint(Joint& j) {
  auto& ji = j.impl();
  if (ji.broken) return;
  Rigidbody* a = ji.ownBody.get();
  // The body found last time is reused, and the component lookup is repeated only when that body
  // is gone or being destroyed.
  if (!a || a->destroying_) ji.ownBody = a = j.gameObject().getComponent<Rigidbody>();
  Rigidbody* b = j.connectedBody.get();
  // An empty reference that still has a raw pointer once named a body that no longer exists. This
  // must be told apart from a reference that was never set, which means a joint to the world;
  // otherwise losing the body would pin the object in place.
  const bool connectedGone = !b && j.connectedBody.rawPointer() != nullptr;
  auto ready = [&](Rigidbody* r) {
    return r && r->impl().registered && r->impl().world == &owner && r->impl().body && r->impl().inWorld;
  };
  if (ji.made && (a != ji.body || b != ji.connected || !ready(a) || (b && !ready(b)))) unmakeJoint(j);
  if (connectedGone) {
    // Logged once per loss, because orphaned is cleared again as soon as the reference is valid or
    // unset.
    if (!ji.orphaned) logLine(j.gameObject().name, ": the joint's connected body is gone; the joint holds nothing");
    ji.orphaned = true;
    return;
  }
  ji.orphaned = false;
  if (!ji.made) {
    if (!a) {
      if (!ji.loggedNoBody) logLine(j.gameObject().name, ": joint without a rigid body on its object does nothing");
      ji.loggedNoBody = true;
      return;
    }
    if (b == a) {
      if (!ji.loggedNoBody) logLine(j.gameObject().name, ": joint connected to its own body does nothing");
      ji.loggedNoBody = true;
      return;
    }
    // A body that is not in the world yet is no error; the joint stays unmade and the next sync
    // tries again.
    if (!ready(a) || (b && !ready(b))) return;
    makeJoint(j);
  } else {
    configureJoint(j);
  }
}

void PhysicsWorld::Impl::checkBreaks(std::vector<std::pair<Ref<Joint>, float>>& broken) {
  for (Joint* j : joints) {
    auto& ji = j->impl();
    if (!ji.made || ji.broken) continue;
    // The joint's own body is B in the limit constraint but A in the drive, so the total force on
    // it takes one side from each.
    btVector3 f = ji.limitsFeedback.m_appliedForceBodyB + ji.driveFeedback.m_appliedForceBodyA;
    btVector3 t = ji.limitsFeedback.m_appliedTorqueBodyB + ji.driveFeedback.m_appliedTorqueBodyA;
    const btRigidBody& body = *ji.body->impl().body;
    btVector3 anchor = body.getCenterOfMassTransform() * ji.drive->frameA.getOrigin();
    btVector3 r = anchor - body.getCenterOfMassPosition();
    // Keeps the largest distance seen so far between the two anchor points, which should coincide
    // when the linear axes are locked.
    ji.widestGap = std::max(ji.widestGap, (anchor - ji.drive->getRigidBodyB().getCenterOfMassTransform() *
                                                         ji.drive->frameB.getOrigin()).length());
    ji.lastForce = vec(f);
    // Bullet reports torque about the center of mass; subtracting r x f moves it to the anchor.
    // With r (1,0,0), f (0,10,0) and t (0,0,10), the result is zero, so a plain pull at the anchor
    // does not count towards breakTorque.
    ji.lastTorque = vec(t - r.cross(f));
    float force = glm::length(ji.lastForce);
    float torque = glm::length(ji.lastTorque);
    // Breaking joints are only collected here, so the list being walked does not change. The force
    // is passed on even when the torque was what exceeded its limit.
    if (force > j->breakForce || torque > j->breakTorque) broken.emplace_back(Ref<Joint>(j), force);
  }
}

}  // namespace pg
