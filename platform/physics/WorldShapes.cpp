// The world's collision objects: shapes built from colliders, owners resolved, objects placed.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

// A mirrored object has negative scale, but shape sizes must be positive: (-2,1,1) becomes
// (2,1,1).
Vec3 absVec(Vec3 v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Compares only the fields that matter for the kind. Mesh points are compared by pointer and
// revision, not by content, so points edited in place are noticed only if pointsRevision changes.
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

}  // namespace

// --- shapes ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::buildShape(Collider& c) {
  auto& ci = c.impl();
  ColliderShape s = c.shape();
  Vec3 scale = absVec(c.transform().lossyScale());
  // Recorded before building, and kept even if no shape results, so that checkCollider does not
  // build an empty mesh again until something changes.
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
      // Caps the margin at a fifth of the smallest half size, so thin boxes are not swallowed by
      // it: a half size of 0.05 gives 0.01, while 1 gives the full 0.04.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      ci.volume = 8 * half.x * half.y * half.z;
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot be stretched, so uneven scale uses the largest of the three factors.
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
      // Bullet wants the length between the cap centers, not the full height: height 2 with radius
      // 0.5 gives 1. A height below twice the radius gives 0, which is a sphere.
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
          // Passing false puts off the bounds update, which is then done once after the loop
          // instead of for each point.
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
      // A mesh's volume is that of its bounding box, not of the hull. Flat meshes get a minimum
      // thickness so it never reaches zero: 2 by 0 by 3 gives 0.0006.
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
  // The parent pointer reveals a direct reparenting; a change higher up the hierarchy is noticed
  // only through a new epoch.
  if (ci.ownerEpoch == epoch && ci.ownerParent == parent) return;
  ci.ownerEpoch = epoch;
  ci.ownerParent = parent;
  Rigidbody* found = nullptr;
  // The search starts at the collider's own object and takes the nearest body registered with this
  // world; bodies that are not are passed over and the walk goes on upwards.
  for (Transform* t = &c.transform(); t && !found; t = t->parent()) {
    Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
    if (rb && rb->impl().registered && rb->impl().world == &owner) found = rb;
  }
  if (found == ci.owner) return;
  // Both the old and the new owner are marked, since one loses a shape and the other gains it.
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
  // World scale is read only after the transform has changed, since a shape already has its scale
  // built in.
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
  // A solid collider under a body is part of that body, so its pose is kept relative to it;
  // triggers and colliders without a body keep a world pose.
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
    // The transform version also changes when the whole body moves, but the relative pose then
    // stays the same. Comparing it keeps plain motion from marking the body for a rebuild.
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

// Takes the object out of the world but keeps it for reuse; calling it again does nothing.
void PhysicsWorld::Impl::removeColliderObject(Collider& c) {
  auto& ci = c.impl();
  if (ci.object && ci.objectInWorld) world.removeCollisionObject(ci.object.get());
  ci.objectInWorld = false;
}

void PhysicsWorld::Impl::placeColliderObject(Collider& c) {
  auto& ci = c.impl();
  // Only triggers and colliders without a body get a collision object of their own.
  const bool own = ci.builtTrigger || !ci.owner;
  // An object that should be in the world but is not gets another try even when nothing is marked
  // dirty, for example after a pose that was not finite.
  if (!ci.objectDirty && (ci.objectInWorld || !own || !ci.shape)) return;
  ci.objectDirty = false;
  // Runs before the ownership test, so a trigger that became a solid part of a body leaves the
  // world here.
  removeColliderObject(c);
  if (!own || !ci.shape) return;
  if (!ci.object) ci.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *ci.object;
  o.setCollisionShape(ci.shape.get());
  ci.tag = ObjectTag{};
  ci.tag.kind = ci.builtTrigger ? ObjectKind::Trigger : ObjectKind::Static;
  ci.tag.collider = &c;
  ci.tag.body = ci.owner;
  // The layer is used as a shift and an index, so it has to be within 0 to 31.
  ci.tag.layers = 1u << ci.builtLayer;
  ci.tag.collidesWith = matrix[ci.builtLayer];
  ci.tag.moving = ci.owner != nullptr;
  o.setUserPointer(&ci.tag);
  // The object is reused, so flags from its earlier role are cleared before the new ones are set.
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // A trigger carried by a body moves with it and is therefore kinematic; everything else placed
  // here is static.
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
  // Friction and bounciness are copied at placement, so the object keeps these values until it is
  // placed again.
  o.setFriction(m.dynamicFriction);
  o.setRestitution(m.bounciness);
  // All mask bits are set, so the layer rules are not in Bullet's own filter but in the tag's
  // layers and collidesWith.
  world.addCollisionObject(&o, 1, -1);
  ci.objectInWorld = true;
  // The pose was just taken, so the next checkCollider need not see the collider as moved.
  ci.version = c.transform().version();
}

}  // namespace pg
