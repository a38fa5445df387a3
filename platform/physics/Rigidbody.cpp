/*
 * Holds a body's settings and motion state and passes them on to its Bullet body while one exists.
 * Enabling the component registers it with the scene's PhysicsWorld, and disabling or destroying
 * it takes it out again. Setters work without a body too, because the values are kept here.
 * Changes to mass, gravity use, constraints and velocity go straight to Bullet, while those that
 * affect how the body is built ask the world for a rebuild through bodyChanged. Forces are only
 * queued, and moves only recorded, for the physics step to use.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

bool checkFinite(const Rigidbody& b, const char* what, Vec3 v) {
  if (finite(v)) return true;
  logLine(b.gameObject().name, ": Rigidbody ", what, " (", v.x, ", ", v.y, ", ", v.z, ") is not finite; ignored");
  return false;
}

bool checkNonNegative(const Rigidbody& b, const char* what, float v) {
  if (std::isfinite(v) && v >= 0) return true;
  logLine(b.gameObject().name, ": Rigidbody ", what, " ", v, " must be a finite number of at least 0; ignored");
  return false;
}

// Bullet multiplies motion by these factors, so 0 stops an axis and 1 leaves it free. Freezing
// only y gives (1, 0, 1).
btVector3 frozenFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return btVector3(any(c & x) ? 0 : 1, any(c & y) ? 0 : 1, any(c & z) ? 0 : 1);
}

}  // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {}

// The copy takes over the settings but gets an Impl of its own, so it starts unregistered, without
// the source's Bullet body, velocities or queued forces.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      interpolation(o.interpolation),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      constraints_(o.constraints_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      inertiaScale_(o.inertiaScale_),
      impl_(std::make_unique<Impl>()) {
  // A centre of mass set by the user lives in Impl, not among the members above, and would be lost
  // without these two lines.
  impl_->comSet = o.impl_->comSet;
  impl_->comUser = o.impl_->comUser;
}

Rigidbody::~Rigidbody() {
  if (impl_->world) impl_->world->removeBody(*this);
}

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
  if (impl_->world) impl_->world->removeBody(*this);
}

void Rigidbody::fixedUpdate() {
  // A body carried over from another scene joins this scene's world.
  if (!impl_->registered) scene().system<PhysicsWorld>().addBody(*this);
}

// --- settings -------------------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
  // Zero is refused as well: Bullet treats a body of mass 0 as static.
  if (!std::isfinite(kg) || kg <= 0) {
    logLine(gameObject().name, ": Rigidbody mass ", kg, " must be positive; kept ", mass_);
    return;
  }
  mass_ = kg;
  // A kinematic body keeps its Bullet mass as it is; the new value is only remembered in mass_.
  if (impl_->body && !kinematic_) {
    // inertiaUnit is the inertia for 1 kg, so it scales with the mass: 0.4 on an axis becomes 2 at
    // 5 kg.
    impl_->body->setMassProps(kg, bt(impl_->inertiaUnit * kg));
    // Bullet caches the inverse inertia in world axes, which would otherwise still belong to the
    // old mass.
    impl_->body->updateInertiaTensor();
  }
}

void Rigidbody::setDrag(float d) {
  if (checkNonNegative(*this, "drag", d)) drag_ = d;
}

void Rigidbody::setAngularDrag(float d) {
  if (checkNonNegative(*this, "angular drag", d)) angularDrag_ = d;
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  if (!impl_->body) return;
  btRigidBody& b = *impl_->body;
  if (on) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Switching gravity off set the body's own gravity to zero, so clearing the flag is not
    // enough; the world's value has to be put back.
    if (impl_->world) b.setGravity(bt(impl_->world->gravity()));
  } else {
    // The flag keeps later changes of the world's gravity away from this body. The gravity it
    // already holds must be zeroed separately.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::setKinematic(bool on) {
  // Setting the same mode again must not wipe the velocity and queued forces, as a real switch
  // does below.
  if (on == kinematic_) return;
  kinematic_ = on;
  impl_->velocity = impl_->angularVelocity = Vec3(0);
  impl_->commands.clear();
  if (impl_->body) {
    impl_->body->setLinearVelocity(btVector3(0, 0, 0));
    impl_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (impl_->world) impl_->world->bodyChanged(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  if (!impl_->body) return;
  using RC = RigidbodyConstraints;
  impl_->body->setLinearFactor(frozenFactor(c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
  impl_->body->setAngularFactor(frozenFactor(c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
}

// True only when all bits of FreezeRotation are set; a body with just some of them frozen reports
// false.
bool Rigidbody::freezeRotation() const {
  return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Touches only the rotation bits, so frozen positions stay frozen, and goes through setConstraints
// so that an existing body is updated as well.
void Rigidbody::setFreezeRotation(bool on) {
  uint32_t bits = static_cast<uint32_t>(constraints_) & ~static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  if (on) bits |= static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  setConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody::setMaxAngularVelocity(float w) {
  if (checkNonNegative(*this, "max angular velocity", w)) maxAngularVelocity_ = w;
}

Vec3 Rigidbody::centerOfMass() const { return impl_->comSet ? impl_->comUser : impl_->com; }

void Rigidbody::setCenterOfMass(Vec3 local) {
  if (!checkFinite(*this, "centre of mass", local)) return;
  // Avoids a needless rebuild. comSet must be tested too, because comUser keeps its old value
  // after resetCenterOfMass.
  if (impl_->comSet && impl_->comUser == local) return;
  impl_->comSet = true;
  impl_->comUser = local;
  if (impl_->world) impl_->world->bodyChanged(*this);
}

void Rigidbody::setInertiaScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0) {
    logLine(gameObject().name, ": Rigidbody inertia scale ", scale, " must be positive; kept ", inertiaScale_);
    return;
  }
  if (scale == inertiaScale_) return;
  inertiaScale_ = scale;
  if (impl_->world) impl_->world->bodyChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
  if (!impl_->comSet) return;
  impl_->comSet = false;
  if (impl_->world) impl_->world->bodyChanged(*this);
}

// Bullet places a body's origin at its centre of mass, so the body's own position is the answer.
// Without a body it is worked out from the transform's position and rotation.
Vec3 Rigidbody::worldCenterOfMass() const {
  if (impl_->body) return vec(impl_->body->getCenterOfMassPosition());
  return transform().position() + transform().rotation() * centerOfMass();
}

Vec3 Rigidbody::inertiaTensor() const { return impl_->inertiaUnit * mass_; }

// --- state ----------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return impl_->body ? vec(impl_->body->getLinearVelocity()) : impl_->velocity; }

// The stored copy keeps the value as written, while the body gets it with frozen axes removed:
// with y frozen, (1, 2, 3) reaches Bullet as (1, 0, 3). velocity() reads the body if there is one.
void Rigidbody::setVelocity(Vec3 v) {
  if (!checkFinite(*this, "velocity", v)) return;
  impl_->velocity = v;
  // Frozen axes stay frozen whatever is written.
  if (impl_->body) impl_->body->setLinearVelocity(bt(v) * impl_->body->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
  return impl_->body ? vec(impl_->body->getAngularVelocity()) : impl_->angularVelocity;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!checkFinite(*this, "angular velocity", w)) return;
  impl_->angularVelocity = w;
  if (impl_->body) impl_->body->setAngularVelocity(bt(w) * impl_->body->getAngularFactor());
}

// Adds the part due to spin: turning at (0, 1, 0), a point offset by (1, 0, 0) from the centre of
// mass gains (0, 0, -1). Without a body only the stored linear velocity is returned.
Vec3 Rigidbody::pointVelocity(Vec3 p) const {
  if (!impl_->body) return impl_->velocity;
  return vec(impl_->body->getVelocityInLocalPoint(bt(p) - impl_->body->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const { return impl_->body ? impl_->objectPosition() : transform().position(); }

Quat Rigidbody::rotation() const { return impl_->body ? impl_->objectRotation() : transform().rotation(); }

void Rigidbody::setPosition(Vec3 p) {
  if (!checkFinite(*this, "position", p)) return;
  transform().setPosition(p);
  impl_->teleport = true;
  if (impl_->body) {
    // The object's origin and the body's origin differ by the centre of mass. An unrotated object
    // at (0, 5, 0) with com (0, 0.5, 0) needs its body at (0, 5.5, 0).
    btTransform t = bt(p, rotation()) * btTransform(btQuaternion(0, 0, 0, 1), bt(impl_->com));
    impl_->body->setWorldTransform(t);
    // Bullet keeps a second pose for interpolation; both are set so that neither still holds the
    // old place.
    impl_->body->setInterpolationWorldTransform(t);
  }
}

void Rigidbody::setRotation(Quat q) {
  if (!finite(q) || glm::length(q) < 1e-9f) {
    logLine(gameObject().name, ": Rigidbody rotation is not a valid quaternion; ignored");
    return;
  }
  q = glm::normalize(q);
  // Read before anything is turned. The object's origin stays where it is and the centre of mass
  // swings around it.
  Vec3 p = position();
  transform().setRotation(q);
  impl_->teleport = true;
  if (impl_->body) {
    btTransform t = bt(p, q) * btTransform(btQuaternion(0, 0, 0, 1), bt(impl_->com));
    impl_->body->setWorldTransform(t);
    impl_->body->setInterpolationWorldTransform(t);
  }
}

// Only records the target; the position does not change here. A second call replaces the first,
// whereas forces add up in the queue.
void Rigidbody::movePosition(Vec3 p) {
  if (checkFinite(*this, "move position", p)) impl_->movePosition = p;
}

void Rigidbody::moveRotation(Quat q) {
  if (!finite(q) || glm::length(q) < 1e-9f) {
    logLine(gameObject().name, ": Rigidbody move rotation is not a valid quaternion; ignored");
    return;
  }
  impl_->moveRotation = glm::normalize(q);
}

// --- forces ---------------------------------------------------------------------------------

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // The value is checked first, so a bad force is logged even for a kinematic body, which then
  // ignores forces anyway.
  if (!checkFinite(*this, "force", force) || kinematic_) return;
  impl_->commands.push_back({CommandForce::Kind::Force, force, Vec3(0), mode});
}

// The direction is turned into world axes at the time of the call; rotating the body afterwards
// does not turn a force already queued.
void Rigidbody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (!checkFinite(*this, "torque", torque) || kinematic_) return;
  impl_->commands.push_back({CommandForce::Kind::Torque, torque, Vec3(0), mode});
}

void Rigidbody::addRelativeTorque(Vec3 localTorque, ForceMode mode) { addTorque(rotation() * localTorque, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
  if (!checkFinite(*this, "force", force) || !checkFinite(*this, "force position", worldPosition) || kinematic_) return;
  impl_->commands.push_back({CommandForce::Kind::ForceAtPoint, force, worldPosition, mode});
}

// Pushes the body away from a point, weaker with distance. With force 100, radius 6, an upwards
// modifier of 4, the blast at the origin and the centre of mass at (3, 0, 0), the direction is
// (0.6, 0.8, 0), the falloff 0.5 and the force (30, 40, 0). A radius of 0 or less means no limit
// and full strength.
void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !checkFinite(*this, "explosion position", position))
    return;
  Vec3 c = worldCenterOfMass();
  if (radius > 0 && glm::length(c - position) > radius) return;
  // Lowering the apparent centre makes the push lift as well.
  Vec3 from = position - Vec3(0, upwardsModifier, 0);
  Vec3 d = c - from;
  float dist = glm::length(d);
  // With the centre of mass right on the apparent centre there is no direction to take, so the
  // push goes straight up.
  Vec3 dir = dist > 1e-6f ? d / dist : Vec3(0, 1, 0);
  // Falloff uses the real distance, not the lowered centre, so the upwards modifier changes the
  // direction but not the strength.
  float falloff = radius > 0 ? std::clamp(1.0f - glm::length(c - position) / radius, 0.0f, 1.0f) : 1.0f;
  addForce(dir * (force * falloff), mode);
}

}  // namespace pg
