#pragma once
// Joints between a body (the one on this component's object) and a connected
// body, or the world when none is set. Each joint measures its frames when it
// is first simulated: that pose is the joint's rest ("joint space" identity).
// The fields are read at every step, so limits, drives and targets may change
// at run time; anchor and axes are read when the joint is made.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace pg {

enum class JointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XYAndZ, Slerp };

// A spring-damper drive: torque (or force) = spring * error - damper * speed
// error, capped at maximumForce. Integrated implicitly inside the solver, so a
// stiff spring with no damper settles instead of blowing up.
struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = kInfinity;
  bool operator==(const JointDrive&) const = default;
};

// Degrees for angular limits, metres for the linear one.
struct SoftJointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;  // kept for callers; the solver has no use for it
  bool operator==(const SoftJointLimit&) const = default;
};

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
  float bounciness = 0;
  bool operator==(const JointLimits&) const = default;
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;           // the most torque the motor may use
  bool freeSpin = false;     // kept for callers; the motor always brakes too
  bool operator==(const JointMotor&) const = default;
};

struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;  // degrees
  bool operator==(const JointSpring&) const = default;
};

class Joint : public Component {
 public:
  enum class Kind { Fixed, Hinge, Character, Configurable };

  Joint();
  Joint(const Joint& other);
  ~Joint() override;

  // Empty: the joint holds its body to the world.
  Ref<Rigidbody> connectedBody;
  // In this object's space.
  Vec3 anchor{0, 0, 0};
  Vec3 axis{1, 0, 0};
  // When on, the connected anchor is wherever the anchor is when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  // In the connected body's object space (world space with no body).
  Vec3 connectedAnchor{0, 0, 0};
  // A joint whose force (newtons) or torque (newton metres) exceeds these is
  // removed; onJointBreak(force) is called on its object's components once.
  // Zero breaks the joint at the next step.
  float breakForce = kInfinity;
  float breakTorque = kInfinity;
  // Whether the two bodies still collide with each other.
  bool enableCollision = false;
  // While this joint holds, every joint among the bodies it links (its island)
  // is solved at least this many times a step; 0 leaves the world's count. A
  // chain of light parts held between two heavy driven bodies needs more than a
  // single body does to stay together.
  int solverIterations = 0;

  virtual Kind kind() const = 0;
  // Force and torque the joint applied to its body in the last step.
  Vec3 currentForce() const;
  Vec3 currentTorque() const;
  bool isBroken() const;
  // Metres between the anchor as the body carries it and as the connected body
  // (or the world) carries it: near zero while the joint holds its anchors
  // together; 0 before the joint is first simulated.
  float anchorGap() const;
  // The widest anchorGap() after any step since the joint was made.
  float widestAnchorGap() const;

  void remapReferences(const CloneMap& map) override { map.remap(connectedBody); }
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

  // Engine use (the physics world's bookkeeping).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

class FixedJoint final : public Joint {
 public:
  PG_COMPONENT(FixedJoint)
  Kind kind() const override { return Kind::Fixed; }
};

// Turns about `axis` through the anchor.
class HingeJoint final : public Joint {
 public:
  PG_COMPONENT(HingeJoint)
  Kind kind() const override { return Kind::Hinge; }
  bool useLimits = false;
  JointLimits limits;
  // Drives the hinge at targetVelocity (positive turns the body positively
  // about the axis, relative to the connected body) with at most `force`.
  bool useMotor = false;
  JointMotor motor;
  // Pulls the hinge toward spring.targetPosition.
  bool useSpring = false;
  JointSpring spring;
  // Degrees from the rest pose, and degrees per second.
  float angle() const;
  float velocity() const;
};

// A ball joint with a twist about `axis` between two limits and two swing
// limits, about swingAxis (swing 1) and about their cross product (swing 2).
class CharacterJoint final : public Joint {
 public:
  PG_COMPONENT(CharacterJoint)
  Kind kind() const override { return Kind::Character; }
  Vec3 swingAxis{0, 1, 0};
  SoftJointLimit lowTwistLimit{-20, 0, 0};
  SoftJointLimit highTwistLimit{70, 0, 0};
  SoftJointLimit swing1Limit{40, 0, 0};
  SoftJointLimit swing2Limit{40, 0, 0};
  // Degrees the body is twisted about the axis from its rest pose.
  float twistAngle() const;
};

// Joint space: X = axis, Y = secondaryAxis (made perpendicular), Z = X x Y,
// fixed in this body at its rest pose.
//
// targetRotation is in joint space, raw (it is normalised when read; a zero
// quaternion means the rest pose) and, as with the drives this mirrors, the
// body is driven to the INVERSE of it: a target of +90 degrees about joint Y
// turns the body -90 degrees about Y from its rest pose. targetPosition and the
// target velocities follow the same rule (the body is driven to -targetPosition).
// angularXDrive acts on the twist about X, angularYZDrive on the swing about Y
// and Z; with rotationDriveMode Slerp, slerpDrive acts on the whole rotation.
// Locked axes are held rigidly; Limited ones stay inside their limits, which
// measure the body's right-handed turn about each joint axis from its rest
// pose (so a target of +30 degrees about X needs room down to -30).
class ConfigurableJoint final : public Joint {
 public:
  PG_COMPONENT(ConfigurableJoint)
  Kind kind() const override { return Kind::Configurable; }
  Vec3 secondaryAxis{0, 1, 0};
  JointMotion xMotion = JointMotion::Free;
  JointMotion yMotion = JointMotion::Free;
  JointMotion zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free;
  JointMotion angularYMotion = JointMotion::Free;
  JointMotion angularZMotion = JointMotion::Free;
  SoftJointLimit linearLimit;        // metres from the rest position, each Limited axis
  SoftJointLimit lowAngularXLimit;   // degrees
  SoftJointLimit highAngularXLimit;
  SoftJointLimit angularYLimit;      // symmetric, degrees
  SoftJointLimit angularZLimit;
  JointDrive xDrive, yDrive, zDrive;
  JointDrive angularXDrive, angularYZDrive, slerpDrive;
  RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
  Quat targetRotation{1, 0, 0, 0};
  Vec3 targetAngularVelocity{0, 0, 0};  // joint space, radians per second
  Vec3 targetPosition{0, 0, 0};         // joint space, metres
  Vec3 targetVelocity{0, 0, 0};
};

}  // namespace pg
