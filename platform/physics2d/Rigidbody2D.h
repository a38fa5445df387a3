#pragma once
// A body of 2D physics in the object's x-y plane (rotation about z). Poses are
// written to the transform after each step; transforms written by code are
// pushed to the body before the next. Forces are queued for the next step.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Rigidbody2D>(*this); }
  const char* typeName() const override { return "Rigidbody2D"; }

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void setKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  float mass() const { return mass_; }
  void setMass(float kg);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  // Local, in the object's units; computed from the colliders until set.
  Vec2 centerOfMass() const;
  void setCenterOfMass(Vec2 local);
  Vec2 worldCenterOfMass() const;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  float rotation() const;  // degrees, [0, 360)
  void movePosition(Vec2 p);
  void moveRotation(float degrees);

  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
