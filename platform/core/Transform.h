#pragma once
// Position, rotation and scale of a game object, local to its parent, with
// the world values derived through the parent chain.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerAngles(localRotation_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(euler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAnglesWorld() const { return eulerAngles(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(euler(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * vec3::forward; }
  Vec3 up() const { return rotation() * vec3::up; }
  Vec3 right() const { return rotation() * vec3::right; }
  void setForward(Vec3 f) { setRotation(lookRotation(f)); }

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 worldPoint, Vec3 worldUp = vec3::up);

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true (the default).
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int index) const;
  // Direct child by name, or a path of child names separated by '/'.
  Transform* find(std::string_view nameOrPath) const;
  Transform& root();
  bool isChildOf(const Transform* other) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(static_cast<int>(1u << 30)); }

  // Counts every write to this transform or an ancestor's; physics uses it to
  // notice transforms moved by code.
  uint64_t version() const;
  uint64_t ownVersion() const { return version_; }
  // Marks this transform and its ancestors as watched (physics marks those
  // that carry its bodies and colliders). watchedWrites() counts every write
  // to a watched transform, so a system can tell that nothing it follows moved
  // since it last looked without visiting each one. A mark is never taken back.
  void watch();
  static uint64_t watchedWrites() { return watchedWrites_; }
  // Counts every change of any transform's parent, so a system can keep
  // something derived from the hierarchy until it changes.
  static uint64_t reparentings() { return reparentings_; }
  // Counts changes at or below this transform: a component added to its object
  // or to one below, children coming, going or reordered. What is gathered from
  // a subtree stays good while this stands still (destroyed parts read empty).
  uint64_t subtreeRevision() const { return subtreeRevision_; }
  void subtreeChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->subtreeRevision_;
  }

 private:
  void touch() {
    ++version_;
    if (watched_) ++watchedWrites_;
    markStale();
  }
  // The cached world values of this transform and every one below it are out
  // of date. A stale transform's descendants are all stale, so the walk stops
  // at the first one already marked.
  void markStale() {
    if (stale_ == kAllStale) return;
    stale_ = kAllStale;
    for (Transform* c : children_) c->markStale();
  }
  static constexpr uint8_t kMatrixStale = 1, kRotationStale = 2, kAllStale = 3;
  bool watched_ = false;
  static inline uint64_t watchedWrites_ = 0;
  static inline uint64_t reparentings_ = 0;
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  uint64_t subtreeRevision_ = 0;
  // World matrix and rotation as last derived, valid while their stale bit is clear.
  mutable Mat4 worldMatrix_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable uint8_t stale_ = kAllStale;
  friend class GameObject;
  friend class Scene;
};

}  // namespace pg
