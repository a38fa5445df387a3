#pragma once
// A simulated body. Its pose is written to the object's transform after every
// physics step; a transform written by code is pushed to the body before the
// next one (a teleport for a dynamic body, a swept target for a kinematic one).
// Forces are queued and act in the next step, so a velocity read right after
// addForce shows no change yet.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass-scaled, over one step
  Impulse,         // mass-scaled, at once
  VelocityChange,  // ignores mass, at once
  Acceleration,    // ignores mass, over one step
};

// Frozen axes, in world space.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool any(RigidbodyConstraints c) { return static_cast<uint32_t>(c) != 0; }

// Kept for the renderer; poses are exact at every physics step either way.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;
  PG_COMPONENT(Rigidbody)

  // --- settings (applied at once) ------------------------------------------------
  float mass() const { return mass_; }
  void setMass(float kg);  // must be positive and finite
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  // Either switch drops the body's motion.
  void setKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);
  bool freezeRotation() const;
  void setFreezeRotation(bool on);
  // Radians per second; the spin is capped to it at every step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);
  // In the object's (unscaled) frame; computed from the colliders until set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  // Principal moments about the centre of mass.
  Vec3 inertiaTensor() const;
  // Multiplies the moments the colliders give (1 keeps them). A light part
  // hung on joints turns slower under a knock with larger moments, where a
  // step can still follow it.
  float inertiaScale() const { return inertiaScale_; }
  void setInertiaScale(float scale);  // must be positive and finite
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

  // --- state ------------------------------------------------------------------------
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  // Radians per second, world axes.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  Vec3 pointVelocity(Vec3 worldPoint) const;
  // The body's pose (the object's world pose as the simulation has it).
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body at once, like a write to its transform.
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  // Kinematic: swept to the pose in the next step, pushing what is in the way.
  // Dynamic: placed there before the next step, keeping its velocity.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);

  // --- forces (queued for the next step) ------------------------------------------------
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
  // A push away from a point, falling off linearly to nothing at radius (radius 0:
  // no falloff); upwardsModifier lowers the point so the push also lifts.
  void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Deactivation is off in this engine: bodies never sleep.
  bool isSleeping() const { return false; }
  void sleep() {}
  void wakeUp() {}

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

  // Engine use (the physics world's bookkeeping).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  float inertiaScale_ = 1.0f;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
