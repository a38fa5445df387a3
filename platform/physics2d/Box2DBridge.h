/*
 * Keeps the state that ties the 2D components to Box2D, plus conversions between the two vector
 * types. Components queue work and set dirty flags here; PhysicsWorld2D::Impl reads them in sync()
 * at the start of a step, builds or moves the Box2D objects, and writeBack() copies poses to the
 * transforms afterwards. The b2 pointers belong to the b2World, so whoever destroys a Box2D object
 * must also clear the pointer kept here.
 */
#pragma once
// Private to platform/physics2d: the Box2D objects behind the public classes.
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/WorldShared.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace pg {

namespace phys2d {

inline b2Vec2 b2(Vec2 v) { return b2Vec2(v.x, v.y); }
inline Vec2 vec(const b2Vec2& v) { return Vec2(v.x, v.y); }
// The turn of a transform about z, in radians.
inline float angleOf(const Quat& q) {
  Vec3 right = q * Vec3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

struct Command {
  enum class Kind { Force, ForceAt, Torque };
  Kind kind;
  Vec2 value;
  Vec2 point;
  float torque;
  ForceMode2D mode;
};

}  // namespace phys2d

struct Rigidbody2D::Impl {
  PhysicsWorld2D* world = nullptr;
  bool registered = false;
  b2Body* body = nullptr;
  bool dirty = true;
  uint64_t version = ~0ull;
  bool comSet = false;
  Vec2 comUser{0, 0};
  // Held until physicsStep(), because the b2Body may not exist yet when a force is added.
  std::vector<phys2d::Command> commands;
  std::optional<Vec2> movePosition;
  std::optional<float> moveRotation;  // radians
  bool stopAfterStep = false;          // a kinematic sweep ends with the step
  // Stands in for the b2Body's velocity while there is none: destroyBody() saves into it and
  // rebuildBody() starts from it.
  Vec2 velocity{0, 0};
  float angularVelocity = 0;  // radians per second
  Vec2 contactVelocity{0, 0};
};

struct Collider2D::Impl {
  PhysicsWorld2D* world = nullptr;
  bool registered = false;
  Rigidbody2D* owner = nullptr;
  // The world's epoch at the last owner search; 0 forces a new search, as the world counts from 1.
  uint64_t ownerEpoch = 0;
  Transform* ownerParent = nullptr;
  b2Body* staticBody = nullptr;  // scenery: its own static body
  b2Fixture* fixture = nullptr;
  bool dirty = true;
  uint64_t version = ~0ull;
  // What the fixture was built from.
  Kind kind = Kind::Box;
  Vec2 size{0, 0};
  float radius = 0;
  Vec2 offset{0, 0};
  Vec2 scale{1, 1};
  bool trigger = false;
  float density = 1;
  // Pose in the owner body's space, angle in radians; zero for a collider on the body's own
  // object.
  Vec2 relPos{0, 0};
  float relAngle = 0;
};

struct HingeJoint2D::Impl {
  PhysicsWorld2D* world = nullptr;
  bool registered = false;
  b2RevoluteJoint* joint = nullptr;
  Rigidbody2D* body = nullptr;
  Rigidbody2D* connected = nullptr;
  bool orphaned = false;
  bool loggedNoBody = false;
};

struct PhysicsWorld2D::Impl {
  explicit Impl(PhysicsWorld2D& o);
  ~Impl();
  PhysicsWorld2D& owner;
  b2World world;
  b2Body* ground = nullptr;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<HingeJoint2D*> joints;
  // Goes up when a body is added or removed, which makes colliders search for their owner again.
  uint64_t epoch = 1;
  world_shared::ContactPairs<Collider2D> contacts;

  void sync(float dt);
  void resolveOwner(Collider2D& c);
  void checkCollider(Collider2D& c);
  void destroyFixture(Collider2D& c);
  void makeFixture(Collider2D& c, b2Body& body, Vec2 pos, float angle);
  void rebuildBody(Rigidbody2D& b);
  void destroyBody(Rigidbody2D& b);
  void placeStatic(Collider2D& c);
  void unmakeJoint(HingeJoint2D& j);
  void syncJoint(HingeJoint2D& j);
  void writeBack();
  void detachAll();
};

}  // namespace pg
