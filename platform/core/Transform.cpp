/*
 * Holds each transform's pose local to its parent and derives world values by walking up the
 * parent chain, with the matrix and rotation cached behind stale bits. World-space setters convert
 * into the parent's space and end in the local setters, whose touch() moves the version counters
 * that other systems compare. Hierarchy changes go through setParent() and setSiblingIndex(),
 * which also move the subtree revision of the parents concerned.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace pg {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(Quat q) {
  float len = glm::length(q);
  // Rotations are kept at unit length; a quaternion too short to normalize becomes the identity
  // instead of dividing by almost zero.
  localRotation_ = len > 1e-12f ? q / len : identityQuat();
  touch();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

Mat4 Transform::localToWorldMatrix() const {
  if (stale_ & kMatrixStale) {
    // A point is scaled first, then rotated, then moved, and only after that taken through the
    // parent's matrix.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    stale_ &= ~kMatrixStale;
  }
  return worldMatrix_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (stale_ & kRotationStale) {
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    stale_ &= ~kRotationStale;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // Multiplies scales axis by axis and leaves rotation out, so under a rotated, unevenly scaled
  // parent it only approximates the true world scale.
  return parent_->lossyScale() * localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  // Undoes the parent's turn first: under a parent turned 90 degrees, a world turn of 120 about
  // the same axis is stored as 30.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  Quat r = euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = angleAxis(degrees, axis);
  // Turns the offset from the point, then the orientation by the same amount: at (1,0,0), half a
  // turn about y around the origin ends at (-1,0,0).
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 d = worldPoint - position();
  // At its own position there is no direction to face, so the rotation stays.
  if (glm::length(d) < 1e-9f) return;
  setRotation(lookRotation(d, worldUp));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(this)) return;  // would make a cycle
  // The world pose must be read before the links change; afterwards the same calls would answer
  // through the new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->subtreeChanged();
  }
  parent_ = parent;
  ++reparentings_;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->subtreeChanged();
  }
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes 3. An axis
    // where the parent is 0 keeps the world value as its local one.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    setLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z));
  }
  if (watched_) watch();  // the new ancestors now carry what this one carries
  // Needed even when the local values stay as they were, because the new chain changes the world
  // pose and the setters above may not have run.
  touch();
  gameObject_->hierarchyChanged();
}

void Transform::watch() {
  // Stops at the first ancestor already watched, since everything above that one is marked too.
  // This transform is exempt from the stop so that setParent() can call again and carry an
  // existing mark up the new chain.
  for (Transform* t = this; t && !(t->watched_ && t != this); t = t->parent_) t->watched_ = true;
  ++watchedWrites_;
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Takes the first child that matches each part and does not go back to a later namesake: with two
// children "a" of which only the second holds "b", "a/b" finds nothing. An empty path gives null.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto* c : cur->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  // Taken out before the index is applied, so the index counts the other siblings: moving A to 2
  // in A, B, C gives B, C, A. Larger values clamp to the end, which setAsLastSibling() relies on.
  std::erase(c, this);
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  parent_->subtreeChanged();
}

uint64_t Transform::version() const {
  uint64_t v = 0;
  // The sum can drop after a move under a chain with fewer writes, so compare it for difference,
  // not for greater.
  for (const Transform* t = this; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace pg
