#pragma once
// One dynamics world per scene (scene.system<PhysicsWorld>()): Y up, gravity
// 9.81 down, one solver step per engine fixed step, single-threaded, bodies in
// creation order, no deactivation, so the same inputs give the same results.
//
// Each step: transforms written by code are pushed to their bodies, queued
// forces are applied, the world steps once, body poses are written back, joint
// breaks are reported, then contact and trigger enter/stay/exit calls are made
// per collider pair in a stable order (by the two colliders' creation order)
// to the components of each collider's object and of its body's object.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"

namespace pg {

class Rigidbody;
class Collider;
class Joint;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Scene& scene() const { return scene_; }

  Vec3 gravity() const;
  void setGravity(Vec3 g);
  int solverIterations() const;
  void setSolverIterations(int n);

  // This world's copy of the collision matrix (starts as Layers' defaults).
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // --- queries (they see the scene as it is now, transforms written by code and
  // bodies and colliders added, removed or switched included; a collider's size
  // edited in place reaches them with the next physics step) ---
  // A zero direction, a negative distance or a non-finite input hits nothing (and is logged).
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    LayerMask mask = LayerMask::defaultRaycast(),
                                    QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider the ray crosses, nearest first, one hit per collider.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     LayerMask mask = LayerMask::defaultRaycast(),
                                     QueryTriggers triggers = QueryTriggers::Collide);
  // A sphere swept along the ray; colliders it overlaps at the start are not hit.
  std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                       LayerMask mask = LayerMask::defaultRaycast(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders touching or inside the sphere, in creation order.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = LayerMask::all(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
  bool checkSphere(Vec3 center, float radius, LayerMask mask = LayerMask::defaultRaycast(),
                   QueryTriggers triggers = QueryTriggers::Collide);

  // --- SceneSystem ---------------------------------------------------------------------
  void physicsStep(float dt) override;
  int order() const override { return -100; }

  // --- engine use: registration by the components ---------------------------------------
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void addCollider(Collider& collider);
  // Disabled (or deactivated): its pairs end without exit calls.
  void colliderDisabled(Collider& collider);
  // Being destroyed: the colliders it touches are told now, while it still exists.
  void colliderDestroyed(Collider& collider);
  void removeCollider(Collider& collider);
  void addJoint(Joint& joint);
  void removeJoint(Joint& joint);
  // Something about a body's shape or set-up changed; rebuilt before the next step or query.
  void bodyChanged(Rigidbody& body);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
