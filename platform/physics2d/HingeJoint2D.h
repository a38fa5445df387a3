#pragma once
// A 2D pin between this object's body and a connected body (or the world).
// Angles are degrees; a positive motor speed turns this body counter-clockwise
// (about +z) relative to the connected one.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace pg {

struct JointMotor2D {
  float motorSpeed = 0;      // degrees per second
  float maxMotorTorque = 10000;
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 359;
};

class HingeJoint2D : public Behaviour {
 public:
  HingeJoint2D();
  HingeJoint2D(const HingeJoint2D& other);
  ~HingeJoint2D() override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<HingeJoint2D>(*this); }
  const char* typeName() const override { return "HingeJoint2D"; }

  Ref<Rigidbody2D> connectedBody;  // empty: the world
  Vec2 anchor{0, 0};               // in this object's space
  bool enableCollision = false;
  bool useMotor = false;
  JointMotor2D motor;
  bool useLimits = false;
  JointAngleLimits2D limits;

  // Degrees from the pose at which the joint was made, and degrees per second.
  float jointAngle() const;
  float jointSpeed() const;

  void remapReferences(const CloneMap& map) override { map.remap(connectedBody); }
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
