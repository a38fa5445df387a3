#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/physics/BulletBridge.h"

namespace pg::phys {

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) {
  const ObjectTag* tag = tagOf(w->getCollisionObject());
  return tag && tag->kind == ObjectKind::Trigger;
}

// Pairs Bullet gives a cheap algorithm of its own; the rest go through the
// general convex one, whose penetration search runs every step a body sits
// inside a trigger.
bool hasOwnAlgorithm(int a, int b) {
  auto either = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  return either(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE) || either(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE) ||
         either(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
}

// True when the capsule's core segment passes through the box's core (the box
// less its margin) with room to spare: the shapes then overlap for certain,
// as the distance search would find at many times the cost (a rider sits
// inside its tank's trigger every step, its limbs often half out of it).
bool capsuleCoreMeetsBox(const btConvexShape* capsule, const btTransform& tc, const btConvexShape* box,
                         const btTransform& tb) {
  if (capsule->getShapeType() != CAPSULE_SHAPE_PROXYTYPE || box->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  constexpr btScalar kRoom = btScalar(1e-3);
  const auto* c = static_cast<const btCapsuleShape*>(capsule);
  const btVector3 half = static_cast<const btBoxShape*>(box)->getHalfExtentsWithoutMargin() - btVector3(kRoom, kRoom, kRoom);
  if (half.x() <= 0 || half.y() <= 0 || half.z() <= 0) return false;
  btVector3 axis(0, 0, 0);
  axis[c->getUpAxis()] = c->getHalfHeight();
  // The segment from one end to the other in the box's frame, clipped to each
  // slab of the box in turn; what is left of it lies inside.
  const btVector3 from = tb.invXform(tc * axis);
  const btVector3 delta = tb.invXform(tc * -axis) - from;
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(delta[i]) < btScalar(1e-9)) {
      if (std::fabs(from[i]) >= half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - from[i]) / delta[i], t1 = (half[i] - from[i]) / delta[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter >= leave) return false;
  }
  return true;
}

// True when the capsule stands farther than `beyond` from the box along one of
// the box's axes: a limb hanging out of its rider's tank trigger, whose point
// the manifold would turn away as beyond its breaking distance anyway.
bool capsuleClearOfBox(const btConvexShape* capsule, const btTransform& tc, const btConvexShape* box,
                       const btTransform& tb, btScalar beyond) {
  if (capsule->getShapeType() != CAPSULE_SHAPE_PROXYTYPE || box->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const auto* c = static_cast<const btCapsuleShape*>(capsule);
  const btVector3 half = static_cast<const btBoxShape*>(box)->getHalfExtentsWithMargin();
  btVector3 axis(0, 0, 0);
  axis[c->getUpAxis()] = c->getHalfHeight();
  const btVector3 p0 = tb.invXform(tc * axis), p1 = tb.invXform(tc * -axis);
  const btScalar reach = c->getRadius() + beyond;
  for (int i = 0; i < 3; ++i)
    if (std::min(p0[i], p1[i]) - half[i] > reach || -half[i] - std::max(p0[i], p1[i]) > reach) return true;
  return false;
}

// A trigger only needs to know that it touches: one point, from the distance
// of the two shapes, no penetration depth.
class TriggerOverlap : public btActivatingCollisionAlgorithm {
 public:
  TriggerOverlap(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                 const btCollisionObjectWrapper* b)
      : btActivatingCollisionAlgorithm(ci, a, b), manifold_(ci.m_manifold) {}
  ~TriggerOverlap() override {
    if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    if (!manifold_) {
      // Made on first use, as Bullet's own convex pairs do, so the manifolds keep their order.
      manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
      own_ = true;
    }
    out->setPersistentManifold(manifold_);
    if (own_) manifold_->clearManifold();
    auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    const bool inside = capsuleCoreMeetsBox(sa, ta, sb, tb) || capsuleCoreMeetsBox(sb, tb, sa, ta);
    if (!inside) {
      // The slack keeps the distance search's rounding from mattering at the edge.
      const btScalar beyond = manifold_->getContactBreakingThreshold() + btScalar(1e-3);
      if (own_ && (capsuleClearOfBox(sa, ta, sb, tb, beyond) || capsuleClearOfBox(sb, tb, sa, ta, beyond))) return;
      btGjkEpaSolver2::sResults r;
      if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, ta.getOrigin() - tb.getOrigin(), r)) {
        const btScalar gap = r.distance - sa->getMargin() - sb->getMargin();
        const btVector3 normalOnB = r.normal.fuzzyZero() ? btVector3(0, 1, 0) : r.normal;  // from b toward a
        out->addContactPoint(normalOnB, r.witnesses[1] + normalOnB * sb->getMargin(), gap);
        return;
      }
    }
    // The cores overlap (or the search gave up on a degenerate pair): touching.
    out->addContactPoint(btVector3(0, 1, 0), (ta.getOrigin() + tb.getOrigin()) * btScalar(0.5), -sb->getMargin());
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& out) override {
    if (manifold_ && own_) out.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_;
  bool own_ = false;
};

}  // namespace

btCollisionAlgorithm* Dispatcher::findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                                btPersistentManifold* shared, ebtDispatcherQueryType type) {
  const btCollisionShape* sa = a->getCollisionShape();
  const btCollisionShape* sb = b->getCollisionShape();
  if (type == BT_CONTACT_POINT_ALGORITHMS && (isTrigger(a) || isTrigger(b)) && sa->isConvex() && sb->isConvex() &&
      !hasOwnAlgorithm(sa->getShapeType(), sb->getShapeType())) {
    btCollisionAlgorithmConstructionInfo ci;
    ci.m_dispatcher1 = this;
    ci.m_manifold = shared;
    void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlap));
    return new (memory) TriggerOverlap(ci, a, b);
  }
  return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

}  // namespace pg::phys
