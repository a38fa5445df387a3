#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

// A pair touches when one of its contact points is closer than this.
constexpr float kTouchDistance = 0.01f;
// Error reduction of limited and locked angular axes: half the drift each
// step; more makes stiff chains jitter against their drives.
constexpr btScalar kLimitErp = 0.5f;
// Error reduction of the linear axes, which hold the anchors together.
constexpr btScalar kAnchorErp = 0.8f;

// Compound children carry their collider as user pointer; a child pair whose
// layers the matrix excludes makes no contact.
bool childShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* c0 = static_cast<Collider*>(s0 ? s0->getUserPointer() : nullptr);
  auto* c1 = static_cast<Collider*>(s1 ? s1->getUserPointer() : nullptr);
  if (!c0 || !c1) return true;
  PhysicsWorld* w = c0->impl().world;
  if (!w) return true;
  return (w->impl().matrix[c0->impl().builtLayer] >> c1->impl().builtLayer) & 1u;
}

Vec3 absVec(Vec3 v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

bool nearlyEqual(Vec3 a, Vec3 b, float eps = 1e-6f) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
bool nearlyEqual(const Quat& a, const Quat& b, float eps = 1e-6f) {
  return std::fabs(glm::dot(a, b)) >= 1.0f - eps;
}

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ColliderShape::Kind::Box: return a.size == b.size;
    case ColliderShape::Kind::Sphere: return a.radius == b.radius;
    case ColliderShape::Kind::Capsule:
      return a.radius == b.radius && a.height == b.height && a.direction == b.direction;
    case ColliderShape::Kind::ConvexMesh: return a.points == b.points && a.pointsRevision == b.pointsRevision;
  }
  return false;
}

// Orthonormal joint frame from a primary and a secondary axis.
Quat jointFrame(Vec3 primary, Vec3 secondary) {
  Vec3 x = glm::length(primary) > 1e-9f ? glm::normalize(primary) : Vec3(1, 0, 0);
  Vec3 y = secondary - x * glm::dot(x, secondary);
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

using world_shared::Phase;
using world_shared::receives;
using Contacts = world_shared::ContactPairs<Collider>;

// Every component that takes calls hears the 3D world.
bool anyComponent(const Component&) { return true; }

const PhysicMaterial& materialOf(const Collider* c) {
  static const PhysicMaterial kDefault;
  return (c && c->material) ? *c->material : kDefault;
}

}  // namespace

// --- filters -------------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ObjectTag* a = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const ObjectTag* b = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a || !b) return false;
  if (a->body && a->body == b->body) return false;  // a body and its own triggers
  bool trigger = a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger;
  if (trigger) {
    if (!a->moving && !b->moving) return false;  // needs a body on one side
  } else if (!a->dynamic && !b->dynamic) {
    return false;  // static and kinematic things do not meet each other
  }
  return (a->collidesWith & b->layers) != 0;
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  owner_.refreshMaterials();
  // Drag and the spin cap act on the velocities the solver starts from: applied
  // after the solve they would undo the joints' solution every step and tear
  // jointed bodies apart.
  owner_.dampAndCap(info.m_timeStep);
  solveIslands(info);
}

// --- the world ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config, *this) {
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  btContactSolverInfo& si = world.getSolverInfo();
  si.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  si.m_numIterations = 10;
  world.setForceUpdateAllAabbs(true);
  for (int i = 0; i < 32; ++i) matrix[i] = Layers::defaultCollisionRow(i);
  gCompoundChildShapePairCallback = childShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = childShapesMayTouch;
}

PhysicsWorld::Impl::~Impl() { detachAll(); }

void PhysicsWorld::Impl::detachAll() {
  for (Joint* j : joints) {
    unmakeJoint(*j);
    j->impl().world = nullptr;
    j->impl().registered = false;
  }
  for (Collider* c : colliders) {
    removeColliderObject(*c);
    auto& ci = c->impl();
    ci.object.reset();
    ci.shape.reset();
    ci.shapeValid = false;
    ci.owner = nullptr;
    ci.world = nullptr;
    ci.registered = false;
  }
  for (Rigidbody* b : bodies) {
    releaseBody(*b);
    b->impl().world = nullptr;
  }
  joints.clear();
  colliders.clear();
  bodies.clear();
  contacts.clear();
}

uint32_t PhysicsWorld::Impl::collidesWith(uint32_t layers) const {
  uint32_t m = 0;
  for (int i = 0; i < 32; ++i)
    if ((layers >> i) & 1u) m |= matrix[i];
  return m;
}

Collider* PhysicsWorld::Impl::colliderAt(const btCollisionObject* o, int childIndex) const {
  const ObjectTag* t = tagOf(o);
  if (!t) return nullptr;
  if (t->kind != ObjectKind::Body) return t->collider;
  const auto& children = t->body->impl().children;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
  return children.size() == 1 ? children[0] : nullptr;
}

// --- shapes ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::buildShape(Collider& c) {
  auto& ci = c.impl();
  ColliderShape s = c.shape();
  Vec3 scale = absVec(c.transform().lossyScale());
  ci.builtShape = s;
  ci.builtScale = scale;
  ci.shapeValid = true;
  ci.localCentroid = Vec3(0);
  auto sane = [&](float v, const char* what) {
    if (!std::isfinite(v) || v < 0) {
      logLine(c.gameObject().name, ": collider ", what, " ", v, " is not a positive number; using the smallest size");
      return 1e-4f;
    }
    return std::max(v, 1e-4f);
  };
  std::unique_ptr<btCollisionShape> shape;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 half(sane(s.size.x * scale.x, "size") * 0.5f, sane(s.size.y * scale.y, "size") * 0.5f,
                sane(s.size.z * scale.z, "size") * 0.5f);
      auto box = std::make_unique<btBoxShape>(bt(half));
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      ci.volume = 8 * half.x * half.y * half.z;
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      float r = sane(s.radius * std::max({scale.x, scale.y, scale.z}), "radius");
      shape = std::make_unique<btSphereShape>(r);
      ci.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int d = std::clamp(s.direction, 0, 2);
      if (d != s.direction) logLine(c.gameObject().name, ": capsule direction ", s.direction, " is not 0-2; using ", d);
      float across = d == 0 ? std::max(scale.y, scale.z) : d == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
      float r = sane(s.radius * across, "radius");
      float h = sane(s.height * scale[d], "height");
      float cylinder = std::max(0.0f, h - 2 * r);
      if (d == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (d == 1)
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      ci.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::ConvexMesh: {
      auto hull = std::make_unique<btConvexHullShape>();
      Vec3 lo(kInfinity), hi(-kInfinity);
      int n = 0;
      if (s.points)
        for (Vec3 p : *s.points) {
          if (!finite(p)) continue;
          Vec3 q = p * scale;
          hull->addPoint(bt(q), false);
          lo = glm::min(lo, q);
          hi = glm::max(hi, q);
          ++n;
        }
      if (n == 0) {
        logLine(c.gameObject().name, ": mesh collider has no points; it collides with nothing");
        ci.shape.reset();
        ci.volume = 0;
        return;
      }
      hull->recalcLocalAabb();
      hull->setMargin(0.01f);
      Vec3 ext = glm::max(hi - lo, Vec3(1e-4f));
      ci.volume = ext.x * ext.y * ext.z;
      ci.localCentroid = (lo + hi) * 0.5f;
      shape = std::move(hull);
      break;
    }
  }
  shape->setUserPointer(&c);
  ci.shape = std::move(shape);
}

void PhysicsWorld::Impl::resolveOwner(Collider& c) {
  auto& ci = c.impl();
  Transform* parent = c.transform().parent();
  if (ci.ownerEpoch == epoch && ci.ownerParent == parent) return;
  ci.ownerEpoch = epoch;
  ci.ownerParent = parent;
  Rigidbody* found = nullptr;
  for (Transform* t = &c.transform(); t && !found; t = t->parent()) {
    Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
    if (rb && rb->impl().registered && rb->impl().world == &owner) found = rb;
  }
  if (found == ci.owner) return;
  if (ci.owner) ci.owner->impl().dirty = true;
  if (found) found->impl().dirty = true;
  ci.owner = found;
  ci.objectDirty = true;
  ci.version = ~0ull;  // its pose relative to the new owner is taken afresh
}

void PhysicsWorld::Impl::checkCollider(Collider& c) {
  auto& ci = c.impl();
  resolveOwner(c);
  const bool trigger = c.isTrigger;
  const int layer = c.gameObject().layer();
  const bool compoundChild = ci.owner && !trigger;
  const uint64_t v = c.transform().version();
  const bool moved = v != ci.version;

  bool rebuild = !ci.shapeValid || !sameShape(c.shape(), ci.builtShape);
  Vec3 scale = ci.builtScale;
  if (moved && !rebuild) {
    scale = absVec(c.transform().lossyScale());
    rebuild = !nearlyEqual(scale, ci.builtScale);
  }
  if (rebuild) {
    buildShape(c);
    if (ci.owner) ci.owner->impl().dirty = true;
    ci.objectDirty = true;
  }
  if (trigger != ci.builtTrigger || layer != ci.builtLayer) {
    if (trigger != ci.builtTrigger) contacts.silence(c.instanceId());
    ci.builtTrigger = trigger;
    ci.builtLayer = layer;
    if (ci.owner) ci.owner->impl().dirty = true;
    ci.objectDirty = true;
  }
  const bool centerMoved = c.center != ci.builtCenter;
  if (!(moved || centerMoved || rebuild)) return;
  ci.builtCenter = c.center;
  if (compoundChild) {
    Vec3 relPos;
    Quat relRot;
    if (&ci.owner->gameObject() == &c.gameObject()) {
      relPos = c.center * ci.builtScale;
      relRot = Quat(1, 0, 0, 0);
    } else {
      Transform& bodyT = ci.owner->transform();
      Quat inv = glm::inverse(bodyT.rotation());
      Vec3 wp = c.transform().transformPoint(c.center);
      relPos = inv * (wp - bodyT.position());
      relRot = glm::normalize(inv * c.transform().rotation());
    }
    if (!nearlyEqual(relPos, ci.relPos) || !nearlyEqual(relRot, ci.relRot)) {
      ci.relPos = relPos;
      ci.relRot = relRot;
      ci.owner->impl().dirty = true;
    }
  } else {
    ci.worldRot = c.transform().rotation();
    ci.worldPos = c.transform().transformPoint(c.center);
    if (ci.object && ci.objectInWorld && finite(ci.worldPos) && finite(ci.worldRot)) {
      ci.object->setWorldTransform(bt(ci.worldPos, ci.worldRot));
      world.updateSingleAabb(ci.object.get());
    }
  }
  ci.version = v;
}

void PhysicsWorld::Impl::removeColliderObject(Collider& c) {
  auto& ci = c.impl();
  if (ci.object && ci.objectInWorld) world.removeCollisionObject(ci.object.get());
  ci.objectInWorld = false;
}

void PhysicsWorld::Impl::placeColliderObject(Collider& c) {
  auto& ci = c.impl();
  const bool own = ci.builtTrigger || !ci.owner;
  if (!ci.objectDirty && (ci.objectInWorld || !own || !ci.shape)) return;
  ci.objectDirty = false;
  removeColliderObject(c);
  if (!own || !ci.shape) return;
  if (!ci.object) ci.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *ci.object;
  o.setCollisionShape(ci.shape.get());
  ci.tag = ObjectTag{};
  ci.tag.kind = ci.builtTrigger ? ObjectKind::Trigger : ObjectKind::Static;
  ci.tag.collider = &c;
  ci.tag.body = ci.owner;
  ci.tag.layers = 1u << ci.builtLayer;
  ci.tag.collidesWith = matrix[ci.builtLayer];
  ci.tag.moving = ci.owner != nullptr;
  o.setUserPointer(&ci.tag);
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= ci.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (ci.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.forceActivationState(DISABLE_DEACTIVATION);
  ci.worldRot = c.transform().rotation();
  ci.worldPos = c.transform().transformPoint(c.center);
  if (!finite(ci.worldPos) || !finite(ci.worldRot)) {
    logLine(c.gameObject().name, ": collider pose is not finite; left out of the world");
    return;
  }
  o.setWorldTransform(bt(ci.worldPos, ci.worldRot));
  const PhysicMaterial& m = materialOf(&c);
  o.setFriction(m.dynamicFriction);
  o.setRestitution(m.bounciness);
  world.addCollisionObject(&o, 1, -1);
  ci.objectInWorld = true;
  ci.version = c.transform().version();
}

// --- bodies ---------------------------------------------------------------------------------

Vec3 Rigidbody::Impl::objectPosition() const {
  const btTransform& t = body->getCenterOfMassTransform();
  return vec(t.getOrigin()) - quat(t.getRotation()) * com;
}

Quat Rigidbody::Impl::objectRotation() const { return glm::normalize(quat(body->getCenterOfMassTransform().getRotation())); }

// Off the world and unregistered, its motion kept for a later return.
void PhysicsWorld::Impl::releaseBody(Rigidbody& b) {
  auto& bi = b.impl();
  removeBodyFromWorld(b);
  if (bi.body) {
    bi.velocity = vec(bi.body->getLinearVelocity());
    bi.angularVelocity = vec(bi.body->getAngularVelocity());
  }
  bi.body.reset();
  bi.compound.reset();
  bi.children.clear();
  bi.registered = false;
  bi.dirty = true;
}

void PhysicsWorld::Impl::removeBodyFromWorld(Rigidbody& b) {
  auto& bi = b.impl();
  if (bi.body && bi.inWorld) world.removeRigidBody(bi.body.get());
  bi.inWorld = false;
}

void PhysicsWorld::Impl::addBodyToWorld(Rigidbody& b) {
  auto& bi = b.impl();
  if (bi.inWorld || !bi.body) return;
  world.addRigidBody(bi.body.get(), 1, -1);
  bi.inWorld = true;
}

void PhysicsWorld::Impl::rebuildBody(Rigidbody& b) {
  auto& bi = b.impl();
  removeBodyFromWorld(b);

  struct Part {
    Collider* c;
    Vec3 pos;
    Quat rot;
  };
  std::vector<Part> parts;
  uint32_t layers = 0;
  for (Collider* c : colliders) {
    auto& ci = c->impl();
    if (ci.owner != &b || ci.builtTrigger || !ci.shape) continue;
    parts.push_back({c, ci.relPos, ci.relRot});
    layers |= 1u << ci.builtLayer;
  }
  if (parts.empty()) layers = 1u << b.gameObject().layer();

  // Mass properties at unit mass, each collider weighted by its volume.
  float volume = 0;
  Vec3 centroid(0);
  for (auto& p : parts) {
    float v = std::max(p.c->impl().volume, 1e-9f);
    volume += v;
    centroid += v * (p.pos + p.rot * p.c->impl().localCentroid);
  }
  Vec3 com = volume > 0 ? centroid / volume : Vec3(0);
  if (bi.comSet) com = bi.comUser;
  glm::mat3 inertia(0.0f);
  for (auto& p : parts) {
    float share = std::max(p.c->impl().volume, 1e-9f) / volume;
    btVector3 local;
    p.c->impl().shape->calculateLocalInertia(share, local);
    glm::mat3 r = glm::mat3_cast(p.rot);
    glm::mat3 shapeI = r * glm::mat3(Vec3(local.x(), 0, 0), Vec3(0, local.y(), 0), Vec3(0, 0, local.z())) *
                       glm::transpose(r);
    Vec3 d = p.pos + p.rot * p.c->impl().localCentroid - com;
    glm::mat3 shift = share * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    inertia += shapeI + shift;
  }
  // Products of inertia are left out: bodies turn about their object's axes.
  Vec3 unit = parts.empty() ? Vec3(1.0f / 6) : Vec3(inertia[0][0], inertia[1][1], inertia[2][2]);
  bi.inertiaUnit = glm::max(unit, Vec3(1e-6f));
  bi.inertiaUnit *= b.inertiaScale();

  bi.children.clear();
  for (auto& p : parts) bi.children.push_back(p.c);
  // One collider sitting on the centre of mass is the body's shape itself;
  // anything else is a compound.
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  if (parts.size() == 1 && nearlyEqual(parts[0].pos - com, Vec3(0)) && nearlyEqual(parts[0].rot, Quat(1, 0, 0, 0))) {
    shape = parts[0].c->impl().shape.get();
  } else {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (auto& p : parts) compound->addChildShape(bt(p.pos - com, p.rot), p.c->impl().shape.get());
    shape = compound.get();
  }
  if (!nearlyEqual(com, bi.com, 0) || !bi.body) ++bi.comRevision;
  bi.com = com;

  if (!bi.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, shape, bt(bi.inertiaUnit * b.mass()));
    bi.body = std::make_unique<btRigidBody>(info);
    bi.body->setLinearVelocity(bt(bi.velocity));
    bi.body->setAngularVelocity(bt(bi.angularVelocity));
  } else {
    bi.body->setCollisionShape(shape);
  }
  bi.compound = std::move(compound);
  btRigidBody& body = *bi.body;
  body.setUserPointer(&bi.tag);
  body.setDamping(0, 0);
  body.forceActivationState(DISABLE_DEACTIVATION);
  body.setSleepingThresholds(0, 0);

  // Settings.
  if (b.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    body.setMassProps(b.mass(), bt(bi.inertiaUnit * b.mass()));
  }
  if (b.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  auto frozen = [&](RigidbodyConstraints f) { return any(b.constraints() & f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
                                 frozen(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX), frozen(RigidbodyConstraints::FreezeRotationY),
                                  frozen(RigidbodyConstraints::FreezeRotationZ)));

  // Pose from the transform.
  Vec3 pos = b.transform().position();
  Quat rot = b.transform().rotation();
  if (!finite(pos) || !finite(rot)) {
    logLine(b.gameObject().name, ": body pose is not finite; placed at the origin");
    pos = Vec3(0);
    rot = Quat(1, 0, 0, 0);
  }
  btTransform t = bt(pos, rot) * btTransform(btQuaternion(0, 0, 0, 1), bt(com));
  body.setWorldTransform(t);
  body.setInterpolationWorldTransform(t);
  body.updateInertiaTensor();
  bi.version = b.transform().version();

  bi.tag = ObjectTag{};
  bi.tag.kind = ObjectKind::Body;
  bi.tag.body = &b;
  bi.tag.layers = layers;
  bi.tag.collidesWith = collidesWith(layers);
  bi.tag.dynamic = !b.isKinematic();
  bi.tag.moving = true;
  bi.dirty = false;
  addBodyToWorld(b);
}

void PhysicsWorld::Impl::syncBodyPose(Rigidbody& b) {
  auto& bi = b.impl();
  if (!bi.body) return;
  btRigidBody& body = *bi.body;
  const uint64_t v = b.transform().version();
  const bool sweep = b.isKinematic() && !bi.teleport;
  bi.teleport = false;
  auto place = [&](Vec3 pos, Quat rot) {
    if (!finite(pos) || !finite(rot)) {
      logLine(b.gameObject().name, ": body moved to a pose that is not finite; ignored");
      return;
    }
    btTransform t = bt(pos, glm::normalize(rot)) * btTransform(btQuaternion(0, 0, 0, 1), bt(bi.com));
    body.setWorldTransform(t);
    if (!sweep) body.setInterpolationWorldTransform(t);
    if (bi.inWorld) world.updateSingleAabb(&body);
  };
  if (v != bi.version) {
    bi.version = v;
    place(b.transform().position(), b.transform().rotation());
  }
  if (bi.movePosition || bi.moveRotation) {
    Vec3 pos = bi.movePosition ? *bi.movePosition : bi.objectPosition();
    Quat rot = bi.moveRotation ? *bi.moveRotation : bi.objectRotation();
    bi.movePosition.reset();
    bi.moveRotation.reset();
    place(pos, rot);
  }
}

void PhysicsWorld::Impl::applyCommands(Rigidbody& b, float dt) {
  auto& bi = b.impl();
  if (!bi.body || !bi.inWorld || b.isKinematic()) {
    bi.commands.clear();
    return;
  }
  btRigidBody& body = *bi.body;
  const float m = b.mass();
  for (const CommandForce& c : bi.commands) {
    btVector3 v = bt(c.value);
    switch (c.kind) {
      case CommandForce::Kind::Force:
        switch (c.mode) {
          case ForceMode::Force: body.applyCentralForce(v); break;
          case ForceMode::Acceleration: body.applyCentralForce(v * m); break;
          case ForceMode::Impulse: body.applyCentralImpulse(v); break;
          case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
            break;
        }
        break;
      case CommandForce::Kind::Torque:
        switch (c.mode) {
          case ForceMode::Force: body.applyTorque(v); break;
          case ForceMode::Acceleration:
            body.setAngularVelocity(body.getAngularVelocity() + v * dt * body.getAngularFactor());
            break;
          case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
          case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
            break;
        }
        break;
      case CommandForce::Kind::ForceAtPoint: {
        btVector3 rel = bt(c.point) - body.getCenterOfMassPosition();
        switch (c.mode) {
          case ForceMode::Force: body.applyForce(v, rel); break;
          case ForceMode::Acceleration: body.applyForce(v * m, rel); break;
          case ForceMode::Impulse: body.applyImpulse(v, rel); break;
          case ForceMode::VelocityChange: body.applyImpulse(v * m, rel); break;
        }
        break;
      }
    }
  }
  bi.commands.clear();
}

void PhysicsWorld::Impl::dampAndCap(float dt) {
  for (Rigidbody* b : bodies) {
    auto& bi = b->impl();
    if (!bi.body || !bi.inWorld || b->isKinematic()) continue;
    btRigidBody& body = *bi.body;
    btVector3 v = body.getLinearVelocity();
    btVector3 w = body.getAngularVelocity();
    if (!std::isfinite(v.length2()) || !std::isfinite(w.length2())) {
      logLine(b->gameObject().name, ": body velocity became non-finite; stopped");
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    if (b->drag() > 0) v *= 1.0f / (1.0f + dt * b->drag());
    if (b->angularDrag() > 0) w *= 1.0f / (1.0f + dt * b->angularDrag());
    // The step's torque joins the spin here rather than in the solver, so the
    // cap also holds a body that a torque keeps turning.
    const btVector3 torque = body.getTotalTorque();
    if (!torque.fuzzyZero()) {
      w += (body.getInvInertiaTensorWorld() * torque) * dt * body.getAngularFactor();
      body.applyTorque(-torque);
    }
    float cap = b->maxAngularVelocity();
    float len = w.length();
    if (len > cap && len > 0) w *= cap / len;
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
  }
}

void PhysicsWorld::Impl::refreshMaterials() {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const btRigidBody* r0 = btRigidBody::upcast(o0);
    const btRigidBody* r1 = btRigidBody::upcast(o1);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& p = m->getContactPoint(k);
      const PhysicMaterial& a = materialOf(colliderAt(o0, p.m_index0));
      const PhysicMaterial& b = materialOf(colliderAt(o1, p.m_index1));
      // Surfaces at rest against each other hold with the static friction.
      btVector3 va = r0 ? r0->getVelocityInLocalPoint(p.getPositionWorldOnA() - r0->getCenterOfMassPosition())
                        : btVector3(0, 0, 0);
      btVector3 vb = r1 ? r1->getVelocityInLocalPoint(p.getPositionWorldOnB() - r1->getCenterOfMassPosition())
                        : btVector3(0, 0, 0);
      btVector3 rel = va - vb;
      btVector3 tangent = rel - p.m_normalWorldOnB * rel.dot(p.m_normalWorldOnB);
      bool resting = tangent.length2() < 0.05f * 0.05f;
      float fa = resting ? a.staticFriction : a.dynamicFriction;
      float fb = resting ? b.staticFriction : b.dynamicFriction;
      p.m_combinedFriction = std::max(0.0f, combineMaterialValues(fa, a.frictionCombine, fb, b.frictionCombine));
      p.m_combinedRestitution =
          std::clamp(combineMaterialValues(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine), 0.0f, 1.0f);
    }
  }
}

void PhysicsWorld::Impl::writeBack() {
  // Parents before children, so each local pose is taken under its parent's new pose.
  std::vector<std::pair<int, Rigidbody*>> order;
  order.reserve(bodies.size());
  for (Rigidbody* b : bodies) {
    auto& bi = b->impl();
    if (!bi.body || !bi.inWorld) continue;
    int depth = 0;
    for (Transform* t = b->transform().parent(); t; t = t->parent()) ++depth;
    order.emplace_back(depth, b);
  }
  std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : order) {
    auto& bi = b->impl();
    b->transform().setPositionAndRotation(bi.objectPosition(), bi.objectRotation());
  }
  for (Rigidbody* b : bodies) b->impl().version = b->transform().version();
  for (Collider* c : colliders) {
    auto& ci = c->impl();
    ci.version = c->transform().version();
    if (ci.owner && ci.object && ci.objectInWorld) {
      ci.worldRot = c->transform().rotation();
      ci.worldPos = c->transform().transformPoint(c->center);
      ci.object->setWorldTransform(bt(ci.worldPos, ci.worldRot));
    }
  }
}

// --- joints ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::unmakeJoint(Joint& j) {
  auto& ji = j.impl();
  if (ji.inWorld) {
    if (ji.limits) world.removeConstraint(ji.limits.get());
    if (ji.drive) world.removeConstraint(ji.drive.get());
  }
  ji.inWorld = false;
  ji.limits.reset();
  ji.drive.reset();
  ji.made = false;
  ji.body = nullptr;
  ji.connected = nullptr;
}

void PhysicsWorld::Impl::updateJointFrames(Joint& j) {
  auto& ji = j.impl();
  Vec3 comA = ji.body->impl().com;
  btTransform frameA = bt(ji.anchorA - comA, ji.frameRotA);
  btTransform frameB = ji.connected ? bt(ji.anchorB - ji.connected->impl().com, ji.frameRotB) : bt(ji.anchorB, ji.frameRotB);
  // The limits measure the body against the connected side: Bullet's A is the connected side.
  ji.limits->setFrames(frameB, frameA);
  ji.drive->frameA = frameA;
  ji.drive->frameB = frameB;
  ji.comRevisionA = ji.body->impl().comRevision;
  ji.comRevisionB = ji.connected ? ji.connected->impl().comRevision : 0;
}

void PhysicsWorld::Impl::setJointIterations(Joint& j) {
  auto& ji = j.impl();
  const int n = world.getSolverInfo().m_numIterations + phys::kJointExtraIterations;
  ji.limits->setOverrideNumSolverIterations(n);
  ji.drive->setOverrideNumSolverIterations(n);
}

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
  Vec3 primary = j.kind() == Joint::Kind::Fixed ? Vec3(1, 0, 0) : j.axis;
  if (!finite(primary) || !finite(secondary) || !finite(j.anchor)) {
    logLine(j.gameObject().name, ": joint axes or anchor not finite; using the defaults");
    primary = Vec3(1, 0, 0);
    secondary = Vec3(0, 1, 0);
  }
  ji.frameRotA = jointFrame(primary, secondary);
  Vec3 anchorWorld = j.transform().transformPoint(finite(j.anchor) ? j.anchor : Vec3(0));
  ji.anchorA = glm::inverse(rotA) * (anchorWorld - posA);
  Quat frameWorld = rotA * ji.frameRotA;
  if (b) {
    auto& bi = b->impl();
    Vec3 posB = bi.objectPosition();
    Quat rotB = bi.objectRotation();
    Vec3 connectedWorld = j.autoConfigureConnectedAnchor ? anchorWorld : b->transform().transformPoint(j.connectedAnchor);
    ji.anchorB = glm::inverse(rotB) * (connectedWorld - posB);
    ji.frameRotB = glm::normalize(glm::inverse(rotB) * frameWorld);
    if (j.autoConfigureConnectedAnchor) j.connectedAnchor = b->transform().inverseTransformPoint(anchorWorld);
  } else {
    ji.anchorB = j.autoConfigureConnectedAnchor ? anchorWorld : j.connectedAnchor;
    ji.frameRotB = frameWorld;
    if (j.autoConfigureConnectedAnchor) j.connectedAnchor = anchorWorld;
  }

  btRigidBody& bodyA = *ai.body;
  btRigidBody& bodyB = b ? *b->impl().body : btTypedConstraint::getFixedBody();
  btTransform identity;
  identity.setIdentity();
  if (b)
    ji.limits = std::make_unique<btGeneric6DofSpring2Constraint>(bodyB, bodyA, identity, identity, RO_XYZ);
  else
    ji.limits = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, identity, RO_XYZ);
  ji.drive = std::make_unique<DriveConstraint>(bodyA, bodyB);
  ji.configured = false;
  ji.solverIterations = -1;
  for (int i = 0; i < 6; ++i) ji.limits->setParam(BT_CONSTRAINT_STOP_ERP, i < 3 ? kAnchorErp : kLimitErp, i);
  updateJointFrames(j);
  ji.limits->setJointFeedback(&ji.limitsFeedback);
  ji.drive->setJointFeedback(&ji.driveFeedback);
  configureJoint(j);
  setJointIterations(j);
  world.addConstraint(ji.limits.get(), b != nullptr && !j.enableCollision);
  world.addConstraint(ji.drive.get(), false);
  ji.inWorld = true;
  ji.made = true;
}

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
  float len = finite(t) ? std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z + t.w * t.w) : 0.0f;
  drive.goalRotation =
      len > 1e-9f ? btQuaternion(-t.x / len, -t.y / len, -t.z / len, t.w / len) : btQuaternion(0, 0, 0, 1);
  drive.goalAngularVelocity = finite(c.targetAngularVelocity) ? -bt(c.targetAngularVelocity) : btVector3(0, 0, 0);
  drive.goalPosition = finite(c.targetPosition) ? -bt(c.targetPosition) : btVector3(0, 0, 0);
  drive.goalVelocity = finite(c.targetVelocity) ? -bt(c.targetVelocity) : btVector3(0, 0, 0);
}

void PhysicsWorld::Impl::applyJointSettings(Joint& j) {
  auto& ji = j.impl();
  btGeneric6DofSpring2Constraint& lim = *ji.limits;
  DriveConstraint& drive = *ji.drive;

  // Bullet's limits measure the connected side against the body: angles are mirrored.
  auto setRange = [&](int axis, float lo, float hi) {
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
      case JointMotion::Free: lim.setLimit(axis, 1, -1); break;
    }
  };
  auto driveAxis = [](const JointDrive& d, bool allowed) {
    DriveConstraint::Axis a;
    a.spring = std::isfinite(d.positionSpring) ? std::max(0.0f, d.positionSpring) : 0.0f;
    a.damper = std::isfinite(d.positionDamper) ? std::max(0.0f, d.positionDamper) : 0.0f;
    a.maxForce = std::isnan(d.maximumForce) ? 0.0f : d.maximumForce;
    a.on = allowed && (a.spring > 0 || a.damper > 0);
    return a;
  };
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
      lim.setLimit(4, 0, 0);
      lim.setLimit(5, 0, 0);
      if (h.useLimits)
        setRange(3, limitRadians(h.limits.min), limitRadians(h.limits.max));
      else
        lim.setLimit(3, 1, -1);
      lim.setBounce(3, std::clamp(h.limits.bounciness, 0.0f, 1.0f));
      if (h.useMotor && std::isfinite(h.motor.targetVelocity) && std::isfinite(h.motor.force)) {
        lim.enableMotor(3, true);
        lim.setTargetVelocity(3, -radians(h.motor.targetVelocity));
        lim.setMaxMotorForce(3, std::max(0.0f, h.motor.force));
      }
      if (h.useSpring) {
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
      float s1 = std::fabs(limitRadians(c.swing1Limit.limit)), s2 = std::fabs(limitRadians(c.swing2Limit.limit));
      setRange(4, -s1, s1);
      setRange(5, -s2, s2);
      lim.setBounce(3, std::clamp(std::max(c.lowTwistLimit.bounciness, c.highTwistLimit.bounciness), 0.0f, 1.0f));
      lim.setBounce(4, std::clamp(c.swing1Limit.bounciness, 0.0f, 1.0f));
      lim.setBounce(5, std::clamp(c.swing2Limit.bounciness, 0.0f, 1.0f));
      break;
    }
    case Joint::Kind::Configurable: {
      auto& c = static_cast<ConfigurableJoint&>(j);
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

void PhysicsWorld::Impl::syncJoint(Joint& j) {
  auto& ji = j.impl();
  if (ji.broken) return;
  Rigidbody* a = ji.ownBody.get();
  if (!a || a->destroying_) ji.ownBody = a = j.gameObject().getComponent<Rigidbody>();
  Rigidbody* b = j.connectedBody.get();
  const bool connectedGone = !b && j.connectedBody.rawPointer() != nullptr;
  auto ready = [&](Rigidbody* r) {
    return r && r->impl().registered && r->impl().world == &owner && r->impl().body && r->impl().inWorld;
  };
  if (ji.made && (a != ji.body || b != ji.connected || !ready(a) || (b && !ready(b)))) unmakeJoint(j);
  if (connectedGone) {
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
    btVector3 f = ji.limitsFeedback.m_appliedForceBodyB + ji.driveFeedback.m_appliedForceBodyA;
    btVector3 t = ji.limitsFeedback.m_appliedTorqueBodyB + ji.driveFeedback.m_appliedTorqueBodyA;
    const btRigidBody& body = *ji.body->impl().body;
    btVector3 anchor = body.getCenterOfMassTransform() * ji.drive->frameA.getOrigin();
    btVector3 r = anchor - body.getCenterOfMassPosition();
    ji.widestGap = std::max(ji.widestGap, (anchor - ji.drive->getRigidBodyB().getCenterOfMassTransform() *
                                                         ji.drive->frameB.getOrigin()).length());
    ji.lastForce = vec(f);
    ji.lastTorque = vec(t - r.cross(f));
    float force = glm::length(ji.lastForce);
    float torque = glm::length(ji.lastTorque);
    if (force > j->breakForce || torque > j->breakTorque) broken.emplace_back(Ref<Joint>(j), force);
  }
}

// --- sync and step --------------------------------------------------------------------------

void PhysicsWorld::Impl::sync(bool withJoints) {
  if (refilter) {
    refilter = false;
    for (Rigidbody* b : bodies) b->impl().dirty = true;
    for (Collider* c : colliders) c->impl().objectDirty = true;
  }
  for (Collider* c : colliders) checkCollider(*c);
  for (Rigidbody* b : bodies) {
    if (b->impl().dirty) rebuildBody(*b);
    syncBodyPose(*b);
  }
  for (Collider* c : colliders) placeColliderObject(*c);
  if (withJoints)
    for (Joint* j : joints) syncJoint(*j);
}

void PhysicsWorld::physicsStep(float dt) {
  Impl& w = *impl_;
  w.sync(true);

  std::vector<std::pair<Ref<Joint>, float>> broken;
  // A break threshold of zero (a release) lets go before the step.
  for (Joint* j : w.joints) {
    auto& ji = j->impl();
    if (ji.made && !ji.broken && (j->breakForce <= 0 || j->breakTorque <= 0))
      broken.emplace_back(Ref<Joint>(j), glm::length(ji.lastForce));
  }
  for (auto& [ref, force] : broken) {
    w.unmakeJoint(*ref);
    ref->impl().broken = true;
  }

  for (Rigidbody* b : w.bodies) {
    w.applyCommands(*b, dt);
    auto& bi = b->impl();
    if (bi.body) bi.contactVelocity = vec(bi.body->getLinearVelocity());
  }
  for (Joint* j : w.joints) {
    j->impl().limitsFeedback = btJointFeedback{};
    j->impl().driveFeedback = btJointFeedback{};
  }

  w.queryStale = false;  // the sync above; handlers from here on set it again
  w.world.stepSimulation(dt, 0, dt);
  w.writeBack();
  w.inStepAtWrites = Transform::watchedWrites();
  w.aabbsStale = true;
  for (Rigidbody* b : w.bodies) {
    auto& bi = b->impl();
    if (bi.body && b->isKinematic()) bi.contactVelocity = vec(bi.body->getLinearVelocity());
  }

  // Contacts of this step, grouped by collider pair in creation order.
  struct Touch {
    uint64_t a, b;
    Collider* ca;
    Collider* cb;
    ContactPoint point;  // as side a sees it
    float impulse;
  };
  std::vector<Touch> touches;
  const int manifolds = w.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = w.colliderAt(m->getBody0(), p.m_index0);
      Collider* c1 = w.colliderAt(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool flip = c1->instanceId() < c0->instanceId();
      Touch t;
      t.ca = flip ? c1 : c0;
      t.cb = flip ? c0 : c1;
      t.a = t.ca->instanceId();
      t.b = t.cb->instanceId();
      Vec3 normalOnB = vec(p.m_normalWorldOnB);  // from body 1 toward body 0
      t.point.normal = flip ? -normalOnB : normalOnB;
      t.point.point = vec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
      t.point.separation = p.getDistance();
      t.impulse = p.getAppliedImpulse();
      touches.push_back(t);
    }
  }
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });

  w.checkBreaks(broken);

  // One entry per pair, over its run of contact points.
  std::vector<Contacts::Touching> now;
  for (size_t ti = 0; ti < touches.size();) {
    size_t end = ti;
    while (end < touches.size() && touches[end].a == touches[ti].a && touches[end].b == touches[ti].b) ++end;
    const Touch& t = touches[ti];
    now.push_back({t.ca, t.cb, t.ca->impl().builtTrigger || t.cb->impl().builtTrigger, ti, end - ti});
    ti = end;
  }
  const std::vector<Contacts::Event> events = w.contacts.step(now);

  // Handlers run from here on: they may change the world, which only takes
  // effect at the next sync.
  for (auto& [ref, force] : broken) {
    Joint* j = ref.get();
    if (!j) continue;
    if (j->impl().made) w.unmakeJoint(*j);
    j->impl().broken = true;
    std::vector<Ref<Component>> receivers;
    world_shared::collectReceivers(j->gameObject(), receivers, anyComponent);
    for (auto& r : receivers)
      if (Component* c = r.get()) safeCall("onJointBreak", c, [&] { c->onJointBreak(force); });
    scene_.destroy(j);
  }

  Collision collision;
  auto side = [&](const Contacts::Event& e, int s, Collider& self, Collider& other,
                  const std::vector<Ref<Component>>& receivers) {
    if (e.trigger) {
      for (auto& r : receivers) {
        Component* c = r.get();
        Collider* o = s == 0 ? e.b.get() : e.a.get();
        if (!c || !o || !receives(*c)) continue;
        switch (e.phase) {
          case Phase::Enter: safeCall("onTriggerEnter", c, [&] { c->onTriggerEnter(*o); }); break;
          case Phase::Stay: safeCall("onTriggerStay", c, [&] { c->onTriggerStay(*o); }); break;
          case Phase::Exit: safeCall("onTriggerExit", c, [&] { c->onTriggerExit(*o); }); break;
        }
      }
      return;
    }
    Rigidbody* selfBody = self.impl().owner;
    Rigidbody* otherBody = other.impl().owner;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = otherBody;
    collision.transform = &other.transform();
    Vec3 vs = selfBody ? selfBody->impl().contactVelocity : Vec3(0);
    Vec3 vo = otherBody ? otherBody->impl().contactVelocity : Vec3(0);
    collision.relativeVelocity = vs - vo;
    collision.impulse = Vec3(0);
    collision.contacts.clear();
    float sign = s == 0 ? 1.0f : -1.0f;
    for (size_t k = e.first; k < e.first + e.count; ++k) {
      ContactPoint cp = touches[k].point;
      cp.normal *= sign;
      cp.thisCollider = &self;
      cp.otherCollider = &other;
      collision.impulse += cp.normal * touches[k].impulse;
      collision.contacts.push_back(cp);
    }
    for (auto& r : receivers) {
      Component* c = r.get();
      if (!c || !receives(*c) || !e.a || !e.b) continue;
      switch (e.phase) {
        case Phase::Enter: safeCall("onCollisionEnter", c, [&] { c->onCollisionEnter(collision); }); break;
        case Phase::Stay: safeCall("onCollisionStay", c, [&] { c->onCollisionStay(collision); }); break;
        case Phase::Exit: safeCall("onCollisionExit", c, [&] { c->onCollisionExit(collision); }); break;
      }
    }
  };
  world_shared::forEachSide<Collider>(events, anyComponent, side);
}

// --- public API -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return vec(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  if (!finite(g)) {
    logLine("physics: gravity ", g.x, ",", g.y, ",", g.z, " is not finite; ignored");
    return;
  }
  impl_->world.setGravity(bt(g));
  for (Rigidbody* b : impl_->bodies)
    if (b->impl().body && b->useGravity()) b->impl().body->setGravity(bt(g));
}

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::setSolverIterations(int n) {
  if (n < 1) {
    logLine("physics: solver iterations ", n, " below 1; using 1");
    n = 1;
  }
  impl_->world.getSolverInfo().m_numIterations = n;
  for (Joint* j : impl_->joints)
    if (j->impl().made) impl_->setJointIterations(*j);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  impl_->queryStale = true;
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    logLine("physics: layer collision ", a, "/", b, ": layer out of range 0-31; ignored");
    return;
  }
  auto& m = impl_->matrix;
  uint32_t before = m[a];
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  if (m[a] != before) impl_->refilter = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

void PhysicsWorld::addBody(Rigidbody& b) {
  impl_->queryStale = true;
  b.transform().watch();
  if (!world_shared::enlist(b, this, impl_->bodies)) return;
  b.impl().dirty = true;
  ++impl_->epoch;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  impl_->queryStale = true;
  auto& bi = b.impl();
  if (bi.world != this) return;
  Impl& w = *impl_;
  for (Joint* j : w.joints)
    if (j->impl().made && (j->impl().body == &b || j->impl().connected == &b)) w.unmakeJoint(*j);
  w.releaseBody(b);
  std::erase(w.bodies, &b);
  for (Collider* c : w.colliders)
    if (c->impl().owner == &b) {
      c->impl().owner = nullptr;
      c->impl().ownerEpoch = 0;
      c->impl().objectDirty = true;
    }
  ++w.epoch;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
  impl_->queryStale = true;
  auto& bi = b.impl();
  if (bi.world != this || !bi.registered) return;
  impl_->removeBodyFromWorld(b);
  bi.dirty = true;
}

void PhysicsWorld::addCollider(Collider& c) {
  impl_->queryStale = true;
  c.transform().watch();
  if (!world_shared::enlist(c, this, impl_->colliders)) return;
  c.impl().ownerEpoch = 0;
  c.impl().objectDirty = true;
  impl_->contacts.unsilence(c.instanceId());
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  impl_->queryStale = true;
  auto& ci = c.impl();
  if (ci.world != this || !ci.registered) return;
  Impl& w = *impl_;
  w.removeColliderObject(c);
  if (ci.owner) bodyChanged(*ci.owner);
  ci.owner = nullptr;
  ci.ownerEpoch = 0;
  ci.registered = false;
  std::erase(w.colliders, &c);
  w.contacts.silence(c.instanceId());
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  impl_->queryStale = true;
  // When the whole scene goes, nobody is told.
  impl_->contacts.endPairsOf(c.instanceId(), scene_.tearingDown(), [&](Collider& other, bool trigger) {
    std::vector<Ref<Component>> receivers;
    world_shared::receiversOf(other, receivers, anyComponent);
    Collision col;
    col.collider = &c;
    col.gameObject = &c.gameObject();
    col.rigidbody = c.impl().owner ? c.impl().owner : c.attachedRigidbody();
    col.transform = &c.transform();
    for (auto& r : receivers) {
      Component* rc = r.get();
      if (!rc || !receives(*rc)) continue;
      if (trigger)
        safeCall("onTriggerExit", rc, [&] { rc->onTriggerExit(c); });
      else
        safeCall("onCollisionExit", rc, [&] { rc->onCollisionExit(col); });
    }
  });
}

void PhysicsWorld::removeCollider(Collider& c) {
  impl_->queryStale = true;
  auto& ci = c.impl();
  if (ci.world != this) return;
  Impl& w = *impl_;
  w.removeColliderObject(c);
  // The owner's compound points at this collider's shape: out of the world until rebuilt.
  for (Rigidbody* b : w.bodies)
    if (std::find(b->impl().children.begin(), b->impl().children.end(), &c) != b->impl().children.end()) {
      bodyChanged(*b);
      b->impl().children.clear();
    }
  std::erase(w.colliders, &c);
  w.contacts.forget(c.instanceId());
  ci.registered = false;
  ci.world = nullptr;
  ci.owner = nullptr;
}

void PhysicsWorld::addJoint(Joint& j) { world_shared::enlist(j, this, impl_->joints); }

void PhysicsWorld::removeJoint(Joint& j) {
  auto& ji = j.impl();
  if (ji.world != this) return;
  impl_->unmakeJoint(j);
  ji.registered = false;
  std::erase(impl_->joints, &j);
}

}  // namespace pg
