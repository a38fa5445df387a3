#pragma once
// What contact handlers and queries receive. The pointers are valid for the
// duration of the handler call (or until the end of the frame for query hits).
#include <vector>

#include "platform/core/Math.h"

namespace pg {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  // Points from the other collider toward the receiving one.
  Vec3 normal{0, 1, 0};
  // Negative while the surfaces overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A contact as one side sees it: the fields describe the other side.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or null
  Transform* transform = nullptr;    // the other collider's transform
  // Linear velocity of the receiving body minus the other's, before the step that made the contact.
  Vec3 relativeVelocity{0, 0, 0};
  // Total impulse of the step that resolved the contact, pushing the receiving side.
  Vec3 impulse{0, 0, 0};
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace pg
