#pragma once
// The 2D physics of a scene (scene.system<PhysicsWorld2D>()): gravity 9.81
// down, one step per engine fixed step, no sleeping. After each step, contact
// and trigger enter/stay/exit calls go, per collider pair in creation order,
// to the Contact2DHandler components of both colliders' objects and bodies.
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace pg {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

class PhysicsWorld2D : public SceneSystem {
 public:
  explicit PhysicsWorld2D(Scene& scene);
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  Scene& scene() const { return scene_; }
  Vec2 gravity() const;
  void setGravity(Vec2 g);

  void physicsStep(float dt) override;
  int order() const override { return -99; }

  // Engine use: registration by the components.
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void bodyChanged(Rigidbody2D& b);
  void addCollider(Collider2D& c);
  void colliderDisabled(Collider2D& c);
  void colliderDestroyed(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addJoint(HingeJoint2D& j);
  void removeJoint(HingeJoint2D& j);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
