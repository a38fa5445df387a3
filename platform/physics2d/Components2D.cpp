// The 2D components: settings, state and forces, forwarded to the scene's 2D world.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/Box2DBridge.h"

namespace pg {

using namespace phys2d;

namespace {

// NaN or infinity would spread through the solver to other bodies, so setters drop such a value,
// log it and keep the old state.
bool checkFinite(const Component& c, const char* what, Vec2 v) {
  if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
  logLine(c.gameObject().name, ": Rigidbody2D ", what, " (", v.x, ", ", v.y, ") is not finite; ignored");
  return false;
}

bool checkNumber(const Component& c, const char* what, float v, bool nonNegative) {
  if (std::isfinite(v) && (!nonNegative || v >= 0)) return true;
  logLine(c.gameObject().name, ": Rigidbody2D ", what, " ", v, nonNegative ? " must be at least 0" : " is not finite",
          "; ignored");
  return false;
}

}  // namespace

// --- Rigidbody2D ------------------------------------------------------------------------------

Rigidbody2D::Rigidbody2D() : impl_(std::make_unique<Impl>()) {}

// The copy takes the settings and a centre of mass set by hand, but gets an Impl of its own: no
// world, no b2Body, no velocity and no queued forces. It joins a world through its own onEnable()
// or fixedUpdate().
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      freezeRotation_(o.freezeRotation_),
      impl_(std::make_unique<Impl>()) {
  impl_->comSet = o.impl_->comSet;
  impl_->comUser = o.impl_->comUser;
}

Rigidbody2D::~Rigidbody2D() {
  if (impl_->world) impl_->world->removeBody(*this);
}

void Rigidbody2D::onEnable() { scene().system<PhysicsWorld2D>().addBody(*this); }

void Rigidbody2D::onDisable() {
  if (impl_->world) impl_->world->removeBody(*this);
}

// Catches a body that is not on the world's list; once it is registered this costs one test.
void Rigidbody2D::fixedUpdate() {
  if (!impl_->registered) scene().system<PhysicsWorld2D>().addBody(*this);
}

// Motion does not carry over to the new type. Both the stored velocity and the live body's are
// cleared, since the live one is what rebuildBody() would otherwise keep.
void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  if (t == type_) return;
  type_ = t;
  impl_->velocity = Vec2(0);
  impl_->angularVelocity = 0;
  if (impl_->body) {
    impl_->body->SetLinearVelocity(b2Vec2(0, 0));
    impl_->body->SetAngularVelocity(0);
  }
  if (impl_->world) impl_->world->bodyChanged(*this);
}

// Zero is refused as well, unlike for drag. A new mass needs the inertia worked out again, so the
// change goes through a rebuild in the next sync instead of straight to the b2Body.
void Rigidbody2D::setMass(float kg) {
  if (!std::isfinite(kg) || kg <= 0) {
    logLine(gameObject().name, ": Rigidbody2D mass ", kg, " must be positive; kept ", mass_);
    return;
  }
  if (kg == mass_) return;
  mass_ = kg;
  if (impl_->world) impl_->world->bodyChanged(*this);
}

void Rigidbody2D::setGravityScale(float s) {
  if (!checkNumber(*this, "gravity scale", s, false)) return;
  gravityScale_ = s;
  if (impl_->body) impl_->body->SetGravityScale(s);
}

// Damping does not touch the mass data, so it can go straight to the live body; with no body yet,
// rebuildBody() picks up drag_.
void Rigidbody2D::setDrag(float d) {
  if (!checkNumber(*this, "drag", d, true)) return;
  drag_ = d;
  if (impl_->body) impl_->body->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
  if (!checkNumber(*this, "angular drag", d, true)) return;
  angularDrag_ = d;
  if (impl_->body) impl_->body->SetAngularDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool on) {
  if (on == freezeRotation_) return;
  freezeRotation_ = on;
  if (impl_->world) impl_->world->bodyChanged(*this);
}

// A centre set by hand wins. Otherwise the result comes from the colliders and is zero until the
// b2Body has been built.
Vec2 Rigidbody2D::centerOfMass() const {
  if (impl_->comSet) return impl_->comUser;
  return impl_->body ? vec(impl_->body->GetLocalCenter()) : Vec2(0);
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
  if (!checkFinite(*this, "centre of mass", local)) return;
  if (impl_->comSet && impl_->comUser == local) return;
  impl_->comSet = true;
  impl_->comUser = local;
  if (impl_->world) impl_->world->bodyChanged(*this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (impl_->body) return vec(impl_->body->GetWorldCenter());
  Vec3 p = transform().transformPoint(Vec3(centerOfMass(), 0));
  return Vec2(p.x, p.y);
}

Vec2 Rigidbody2D::velocity() const { return impl_->body ? vec(impl_->body->GetLinearVelocity()) : impl_->velocity; }

// Stored as well as forwarded, so a velocity set before the first step is there when rebuildBody()
// creates the b2Body.
void Rigidbody2D::setVelocity(Vec2 v) {
  if (!checkFinite(*this, "velocity", v)) return;
  impl_->velocity = v;
  if (impl_->body) impl_->body->SetLinearVelocity(b2(v));
}

// Radians inside, degrees outside: a stored kPi reads as 180.
float Rigidbody2D::angularVelocity() const {
  return (impl_->body ? impl_->body->GetAngularVelocity() : impl_->angularVelocity) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!checkNumber(*this, "angular velocity", degreesPerSecond, false)) return;
  impl_->angularVelocity = degreesPerSecond * kDeg2Rad;
  if (impl_->body) impl_->body->SetAngularVelocity(impl_->angularVelocity);
}

Vec2 Rigidbody2D::position() const {
  if (impl_->body) return vec(impl_->body->GetPosition());
  Vec3 p = transform().position();
  return Vec2(p.x, p.y);
}

// Box2D's angle keeps counting over full turns, so it is folded first: 725 gives 5, and -90 gives
// 270.
float Rigidbody2D::rotation() const {
  float a = (impl_->body ? impl_->body->GetAngle() : angleOf(transform().rotation())) * kRad2Deg;
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Takes effect in the next sync, and a second call before then replaces the first. A kinematic
// body is swept there if the distance allows; other types are placed.
void Rigidbody2D::movePosition(Vec2 p) {
  if (checkFinite(*this, "move position", p)) impl_->movePosition = p;
}

void Rigidbody2D::moveRotation(float degrees) {
  if (checkNumber(*this, "move rotation", degrees, false)) impl_->moveRotation = degrees * kDeg2Rad;
}

// Queued, not applied: calls add up until physicsStep() runs them in order and empties the list.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (checkFinite(*this, "force", force)) impl_->commands.push_back({Command::Kind::Force, force, Vec2(0), 0, mode});
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (checkFinite(*this, "force", force) && checkFinite(*this, "force position", worldPoint))
    impl_->commands.push_back({Command::Kind::ForceAt, force, worldPoint, 0, mode});
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (checkNumber(*this, "torque", torque, false))
    impl_->commands.push_back({Command::Kind::Torque, Vec2(0), Vec2(0), torque, mode});
}

// --- Collider2D -------------------------------------------------------------------------------

Collider2D::Collider2D() : impl_(std::make_unique<Impl>()) {}

// The shape settings are copied, the fixture and registration are not; the new Impl starts dirty,
// so the copy's fixture is built from its own fields.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o),
      isTrigger(o.isTrigger),
      offset(o.offset),
      density(o.density),
      material(o.material),
      impl_(std::make_unique<Impl>()) {}

Collider2D::~Collider2D() {
  if (impl_->world) impl_->world->removeCollider(*this);
}

// Searches the hierarchy afresh and takes the nearest body whether or not it is registered. The
// world's own choice, impl().owner, counts registered bodies alone, so the two can differ while a
// body is disabled.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

void Collider2D::onEnable() { scene().system<PhysicsWorld2D>().addCollider(*this); }

// Disabling ends the touching pairs silently at the next step, whereas onDestroy() sends exit
// calls to the other side at once.
void Collider2D::onDisable() {
  if (impl_->world) impl_->world->colliderDisabled(*this);
}

void Collider2D::onDestroy() {
  if (impl_->world) impl_->world->colliderDestroyed(*this);
}

void Collider2D::fixedUpdate() {
  if (!impl_->registered) scene().system<PhysicsWorld2D>().addCollider(*this);
}

// --- HingeJoint2D -----------------------------------------------------------------------------

HingeJoint2D::HingeJoint2D() : impl_(std::make_unique<Impl>()) {}

// connectedBody still refers to the original's partner after the copy; remapReferences() is what
// can turn it to a cloned one. The joint itself is made anew, so its zero angle is the copy's pose
// at that time.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& o)
    : Behaviour(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      enableCollision(o.enableCollision),
      useMotor(o.useMotor),
      motor(o.motor),
      useLimits(o.useLimits),
      limits(o.limits),
      impl_(std::make_unique<Impl>()) {}

HingeJoint2D::~HingeJoint2D() {
  if (impl_->world) impl_->world->removeJoint(*this);
}

void HingeJoint2D::onEnable() { scene().system<PhysicsWorld2D>().addJoint(*this); }

void HingeJoint2D::onDisable() {
  if (impl_->world) impl_->world->removeJoint(*this);
}

void HingeJoint2D::fixedUpdate() {
  if (!impl_->registered) scene().system<PhysicsWorld2D>().addJoint(*this);
}

// Zero also stands for "no joint at the moment", for instance before the first step or while a
// body is disabled.
float HingeJoint2D::jointAngle() const { return impl_->joint ? impl_->joint->GetJointAngle() * kRad2Deg : 0.0f; }

float HingeJoint2D::jointSpeed() const { return impl_->joint ? impl_->joint->GetJointSpeed() * kRad2Deg : 0.0f; }

}  // namespace pg
