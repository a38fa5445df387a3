#pragma once
// 2D collision shapes. A collider moves with the nearest Rigidbody2D on its
// object or above it; with none it is static.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

class Rigidbody2D;

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
};

class Collider2D : public Behaviour {
 public:
  Collider2D();
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool isTrigger = false;
  Vec2 offset{0, 0};
  float density = 1;  // shares the body's mass among its colliders
  PhysicsMaterial2D material;

  Rigidbody2D* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;

  struct Impl;
  Impl& impl() const { return *impl_; }
  enum class Kind { Box, Circle };
  virtual Kind kind() const = 0;

 private:
  std::unique_ptr<Impl> impl_;
};

class BoxCollider2D final : public Collider2D {
 public:
  PG_COMPONENT(BoxCollider2D)
  Vec2 size{1, 1};
  Kind kind() const override { return Kind::Box; }
};

class CircleCollider2D final : public Collider2D {
 public:
  PG_COMPONENT(CircleCollider2D)
  float radius = 0.5f;
  Kind kind() const override { return Kind::Circle; }
};

}  // namespace pg
