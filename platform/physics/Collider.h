#pragma once
// Collision shapes. A collider moves with the nearest rigid body on its own
// object or above it (the colliders of one body form one compound shape);
// with no body it is static scenery. Triggers report overlaps and never push.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicMaterial.h"

namespace pg {

class Rigidbody;
class PhysicsWorld;

// A collider's shape in its object's space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexMesh };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};     // box: full edge lengths
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: end to end, caps included
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vec3>* points = nullptr;  // convex mesh
  uint64_t pointsRevision = 0;
};

class Collider : public Behaviour {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;
  // Null: the default material (friction 0.6, no bounce).
  std::shared_ptr<PhysicMaterial> material;
  // Offset of the shape in the object's space.
  Vec3 center{0, 0, 0};

  // The body this collider moves with, or null for static scenery. Found at the
  // world's last update; a collider not in a world looks it up.
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape shape() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;

  // Engine use (the physics world's bookkeeping).
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

class BoxCollider final : public Collider {
 public:
  PG_COMPONENT(BoxCollider)
  Vec3 size{1, 1, 1};
  ColliderShape shape() const override;
};

class SphereCollider final : public Collider {
 public:
  PG_COMPONENT(SphereCollider)
  float radius = 0.5f;
  ColliderShape shape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  PG_COMPONENT(CapsuleCollider)
  float radius = 0.5f;
  float height = 2.0f;  // end to end; at least twice the radius
  int direction = 1;    // 0 x, 1 y, 2 z
  ColliderShape shape() const override;
};

// The convex hull of a set of points.
class MeshCollider final : public Collider {
 public:
  PG_COMPONENT(MeshCollider)
  bool convex = true;  // only convex hulls are simulated; a concave request is logged and hulled
  void setPoints(std::vector<Vec3> points);
  const std::vector<Vec3>& points() const { return points_; }
  ColliderShape shape() const override;

 private:
  std::vector<Vec3> points_;
  uint64_t revision_ = 0;
};

}  // namespace pg
