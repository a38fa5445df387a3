/*
 * Ties colliders to their scene's physics world and describes their shapes to it. Enabling
 * registers a collider, and fixedUpdate does so again whenever it finds itself unregistered.
 * Disabling, destroying and destruction go to the world recorded in the shared Impl, and are
 * skipped when none is set.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

Collider::Collider() : impl_(std::make_unique<Impl>()) {}

// A copy shares the material object but starts with a fresh Impl, so it belongs to no world until
// it is added to one.
Collider::Collider(const Collider& o)
    : Behaviour(o), isTrigger(o.isTrigger), material(o.material), center(o.center), impl_(std::make_unique<Impl>()) {}

Collider::~Collider() {
  if (impl_->world) impl_->world->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Walks from this object towards the root, so the nearest body wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
  return nullptr;
}

void Collider::onEnable() { scene().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (impl_->world) impl_->world->colliderDisabled(*this);
}

void Collider::onDestroy() {
  if (impl_->world) impl_->world->colliderDestroyed(*this);
}

void Collider::fixedUpdate() {
  // A collider carried over from another scene joins this scene's world.
  if (!impl_->registered) scene().system<PhysicsWorld>().addCollider(*this);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  return s;
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

void MeshCollider::setPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  // The vector's address stays the same when its contents change, so the revision is what marks
  // new points.
  ++revision_;
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::ConvexMesh;
  // Points into this collider rather than copying, so the result must not outlive it.
  s.points = &points_;
  s.pointsRevision = revision_;
  return s;
}

float combineMaterialValues(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // The mode with the larger enumerator wins, whichever side it is on. With 0.6 and 0.2, Average
  // gives 0.4 and Multiply 0.12.
  switch (std::max(modeA, modeB)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace pg
