#pragma once
// Contact and trigger calls of 2D physics. A component that wants them also
// derives from Contact2DHandler; the world calls it on the collider's object
// and on the object of that collider's body.
#include <vector>

#include "platform/core/Math.h"

namespace pg {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point{0, 0};
  Vec2 normal{0, 1};  // from the other collider toward the receiving one
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving collider
  GameObject* gameObject = nullptr;     // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or null
  Vec2 relativeVelocity{0, 0};          // receiving body's velocity minus the other's
  std::vector<ContactPoint2D> contacts;
};

class Contact2DHandler {
 public:
  virtual ~Contact2DHandler() = default;
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
};

}  // namespace pg
