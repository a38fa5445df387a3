/*
 * Adds a joint to its scene's physics world when enabled and takes it out when disabled or
 * destroyed. The state shared with that world sits in Impl, which also answers the readings;
 * angles, hinge velocity and the current anchor gap are computed on request and are 0 until the
 * joint is made.
 */
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

Joint::Joint() : impl_(std::make_unique<Impl>()) {}

// Only the settings are copied. A fresh Impl keeps the copy from sharing the source's
// registration, broken state or last forces.
Joint::Joint(const Joint& o)
    : Component(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      axis(o.axis),
      autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
      connectedAnchor(o.connectedAnchor),
      breakForce(o.breakForce),
      breakTorque(o.breakTorque),
      enableCollision(o.enableCollision),
      solverIterations(o.solverIterations),
      impl_(std::make_unique<Impl>()) {}

Joint::~Joint() {
  if (impl_->world) impl_->world->removeJoint(*this);
}

void Joint::onEnable() {
  if (!impl_->broken) scene().system<PhysicsWorld>().addJoint(*this);
}

void Joint::onDisable() {
  // Uses the stored world rather than the scene's, so the joint leaves the one it joined.
  if (impl_->world) impl_->world->removeJoint(*this);
}

void Joint::fixedUpdate() {
  // A joint carried over from another scene joins this scene's world.
  if (!impl_->registered && !impl_->broken) scene().system<PhysicsWorld>().addJoint(*this);
}

Vec3 Joint::currentForce() const { return impl_->lastForce; }
Vec3 Joint::currentTorque() const { return impl_->lastTorque; }
bool Joint::isBroken() const { return impl_->broken; }

float Joint::widestAnchorGap() const { return impl_->widestGap; }

float Joint::anchorGap() const {
  const Impl& ji = *impl_;
  if (!ji.made || !ji.body || !ji.body->impl().body) return 0;
  const btVector3 onA = ji.body->impl().body->getCenterOfMassTransform() * ji.drive->frameA.getOrigin();
  // With no connected body, frame B is already in world space and needs no transform.
  const btVector3 onB = ji.connected && ji.connected->impl().body
                            ? ji.connected->impl().body->getCenterOfMassTransform() * ji.drive->frameB.getOrigin()
                            : ji.drive->frameB.getOrigin();
  return (onA - onB).length();
}

namespace {

float limitAngle(const Joint::Impl& ji, int axis) {
  if (!ji.made || !ji.limits) return 0;
  // Refreshes the angles from the bodies' present poses; otherwise they would date from the last
  // update.
  ji.limits->calculateTransforms();
  // Bullet measures the connected side against the body.
  return -ji.limits->getAngle(axis) * kRad2Deg;
}

}  // namespace

float HingeJoint::angle() const { return limitAngle(impl(), 0); }

float HingeJoint::velocity() const {
  const Impl& ji = impl();
  if (!ji.made || !ji.body || !ji.body->impl().body) return 0;
  const btRigidBody& a = *ji.body->impl().body;
  // The hinge axis is frame A's X column, turned into world space. Spins of 2 and 0.5 radians per
  // second along it give 1.5, about 86 degrees per second.
  btVector3 axisWorld = a.getCenterOfMassTransform().getBasis() * ji.drive->frameA.getBasis().getColumn(0);
  btVector3 w = a.getAngularVelocity();
  if (ji.connected && ji.connected->impl().body) w -= ji.connected->impl().body->getAngularVelocity();
  return w.dot(axisWorld) * kRad2Deg;
}

float CharacterJoint::twistAngle() const { return limitAngle(impl(), 0); }

}  // namespace pg
