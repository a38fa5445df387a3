// Ray, sphere and overlap queries of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

// Rays asked to go on forever stop here (single-precision broadphase).
constexpr float kLongestRayForQueries = 1.0e5f;

// The exact filter, applied once a hit has been resolved to a collider. objectWanted has by then
// passed the whole object, whose layer bits can cover more than this collider's. A null from
// colliderAt is refused here, so the callbacks pass its result straight in.
bool wanted(const Collider* c, LayerMask mask, QueryTriggers triggers) {
  if (!c) return false;
  if (!mask.contains(c->impl().builtLayer)) return false;
  return !(triggers == QueryTriggers::Ignore && c->impl().builtTrigger);
}

// Coarse filter for whole Bullet objects, run before any shape test. One shared layer bit is
// enough: layers 0110 against mask 0100 leaves 0100, so the object passes and wanted() settles it
// per collider. Objects without a tag are skipped.
bool objectWanted(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) {
  const ObjectTag* t = tagOf(o);
  if (!t) return false;
  if ((t->layers & mask.value) == 0) return false;
  return !(triggers == QueryTriggers::Ignore && t->kind == ObjectKind::Trigger);
}

// Bullet puts the child number of a compound shape in m_triangleIndex, and gives no info for a
// plain convex shape, which becomes -1.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Collects ray hits in one of two ways: only the nearest, by shortening the ray at each hit, or
// one per collider, by leaving the ray at full length.
struct RayHits : btCollisionWorld::RayResultCallback {
  struct Hit {
    Collider* collider;
    float fraction;
    btVector3 normal;
  };
  const PhysicsWorld::Impl& world;
  LayerMask mask;
  QueryTriggers triggers;
  bool all;
  std::vector<Hit> hits;

  RayHits(const PhysicsWorld::Impl& w, LayerMask m, QueryTriggers t, bool every)
      : world(w), mask(m), triggers(t), all(every) {}

  // Replaces Bullet's own group and mask test, so the layer mask and trigger setting alone decide
  // which objects the ray is tested against.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = world.colliderAt(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
    // Returning the fraction unchanged keeps an unwanted collider from shortening the ray and
    // hiding what lies behind it.
    if (!wanted(c, mask, triggers)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      // A ray can meet the same collider more than once, for instance on several triangles.
      // Crossings at 0.6 and 0.3 leave one entry, at 0.3.
      auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == c; });
      if (it == hits.end())
        hits.push_back({c, r.m_hitFraction, n});
      else if (r.m_hitFraction < it->fraction)
        *it = {c, r.m_hitFraction, n};
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;  // keep looking further along
    }
    // Bullet reports a hit only if it is nearer than m_closestHitFraction, which is lowered below,
    // so the latest hit replaces the one before without a comparison.
    if (hits.empty())
      hits.push_back({c, r.m_hitFraction, n});
    else
      hits[0] = {c, r.m_hitFraction, n};
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Keeps the nearest collider met by a swept shape. While collider is null nothing was hit, and
// point and normal hold no usable value.
struct SweepHit : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& world;
  LayerMask mask;
  QueryTriggers triggers;
  Collider* collider = nullptr;
  btVector3 point, normal;

  SweepHit(const PhysicsWorld::Impl& w, LayerMask m, QueryTriggers t) : world(w), mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Colliders the sphere overlaps where it starts are not hits.
    if (r.m_hitFraction <= btScalar(1e-6)) return m_closestHitFraction;
    Collider* c = world.colliderAt(r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
    if (!wanted(c, mask, triggers)) return m_closestHitFraction;
    collider = c;
    // Despite the field's name, Bullet gives the sweep's hit point in world space, so only the
    // normal may need rotating.
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Gathers the colliders that touch a probe object, each once, in the order Bullet meets them.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& world;
  const btCollisionObject* probe;
  LayerMask mask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
  bool stopAtFirst = false;

  Overlaps(const PhysicsWorld::Impl& w, const btCollisionObject* p, LayerMask m, QueryTriggers t)
      : world(w), probe(p), mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Ends the search early by refusing all further objects. The object being tested at that
    // moment can still add more, so found may hold more than one.
    if (stopAtFirst && !found.empty()) return false;
    return objectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are still slightly apart. A gap of 0.00005 counts as
    // touching, 0.001 does not; overlapping shapes have a negative distance.
    if (cp.getDistance() > btScalar(1e-4)) return 0;
    // The probe can arrive on either side of the pair, so the other object and its child index
    // must be taken from the same, opposite side.
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = world.colliderAt(other, probeFirst ? index1 : index0);
    // One collider can yield several contact points, hence the search before adding it.
    if (wanted(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// Checks a ray and also rewrites the caller's arguments: direction becomes unit length and
// maxDistance is capped. Direction (0, 0, 4) with an infinite distance comes back as (0, 0, 1) and
// 100000. Callers must run it before working out the end point.
bool validRay(Vec3 origin, Vec3& direction, float& maxDistance, const char* what) {
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
    logLine("physics ", what, ": origin or direction not finite; nothing hit");
    return false;
  }
  float len = glm::length(direction);
  if (len < 1e-12f) {
    logLine("physics ", what, ": zero direction; nothing hit");
    return false;
  }
  if (maxDistance < 0) {
    logLine("physics ", what, ": negative distance ", maxDistance, "; nothing hit");
    return false;
  }
  direction /= len;
  // Infinity is accepted above and becomes finite here; otherwise the end point and the distance
  // computed from a hit fraction would not be finite.
  maxDistance = std::min(maxDistance, kLongestRayForQueries);
  return true;
}

// Builds the public hit record. The collider must not be null, and a normal too short to normalise
// becomes straight up.
RaycastHit makeHit(Collider* c, Vec3 point, Vec3 normal, float distance) {
  RaycastHit h;
  h.collider = c;
  h.rigidbody = c->impl().owner;
  h.point = point;
  float len = glm::length(normal);
  h.normal = len > 1e-12f ? normal / len : Vec3(0, 1, 0);
  h.distance = distance;
  return h;
}

}  // namespace

// Every query calls this after checking its input and before touching the Bullet world. It keeps
// two separate marks: one for changes made by code, one for bounds left behind by a step.
void PhysicsWorld::Impl::prepareQuery() {
  // Queries see bodies and colliders where they are; joints change nothing a
  // query finds. Nothing to bring up to date while no transform moved and no
  // body or collider came, went or changed since the world was last in step.
  if (queryStale || Transform::watchedWrites() != inStepAtWrites) {
    sync(false);
    // The counter is read after the sync, so watched writes made during it count as seen and do
    // not trigger another sync.
    inStepAtWrites = Transform::watchedWrites();
    queryStale = false;
  }
  if (aabbsStale) {
    // The step brought every object's bounds up to date before it moved the
    // bodies: only bodies and the triggers that follow them moved since.
    // Static and placed objects keep bounds that are still right (they get
    // new ones when placed), and leaving them alone leaves the broadphase as
    // it was.
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      const ObjectTag* t = tagOf(o);
      // Objects without a tag are refreshed too, since nothing tells whether they moved.
      if (!t || t->moving) world.updateSingleAabb(o);
    }
    aabbsStale = false;
  }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  if (!validRay(origin, direction, maxDistance, "ray cast")) return std::nullopt;
  impl_->prepareQuery();
  Vec3 end = origin + direction * maxDistance;
  RayHits cb(*impl_, mask, triggers, false);
  impl_->world.rayTest(bt(origin), bt(end), cb);
  if (cb.hits.empty()) return std::nullopt;
  const auto& h = cb.hits[0];
  // The fraction runs from 0 at the origin to 1 at the end point: with a maxDistance of 20, a
  // fraction of 0.25 is a hit 5 units along.
  return makeHit(h.collider, origin + direction * (maxDistance * h.fraction), vec(h.normal), maxDistance * h.fraction);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  if (!validRay(origin, direction, maxDistance, "ray cast")) return out;
  impl_->prepareQuery();
  Vec3 end = origin + direction * maxDistance;
  RayHits cb(*impl_, mask, triggers, true);
  impl_->world.rayTest(bt(origin), bt(end), cb);
  // Hits at equal fractions are ordered by instance id, so the result does not depend on the order
  // in which Bullet found them.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RayHits::Hit& a, const RayHits::Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction
                                    : a.collider->instanceId() < b.collider->instanceId();
  });
  for (const auto& h : cb.hits)
    out.push_back(makeHit(h.collider, origin + direction * (maxDistance * h.fraction), vec(h.normal),
                          maxDistance * h.fraction));
  return out;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) {
  if (!validRay(origin, direction, maxDistance, "sphere cast")) return std::nullopt;
  // A zero radius is refused here, while the overlap queries accept it.
  if (!std::isfinite(radius) || radius <= 0) {
    logLine("physics sphere cast: radius ", radius, " is not positive; nothing hit");
    return std::nullopt;
  }
  impl_->prepareQuery();
  btSphereShape sphere(radius);
  btTransform from(btQuaternion(0, 0, 0, 1), bt(origin));
  btTransform to(btQuaternion(0, 0, 0, 1), bt(origin + direction * maxDistance));
  SweepHit cb(*impl_, mask, triggers);
  impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return std::nullopt;
  // This is how far the sphere's centre travels before contact, not the distance to the contact
  // point. A fraction of 0.3 over 10 units gives 3.
  float distance = maxDistance * cb.m_closestHitFraction;
  return makeHit(cb.collider, vec(cb.point), vec(cb.normal), distance);
}

namespace {

// The colliders touching or inside a sphere (the first one found with
// stopAtFirst); none, logged, for a centre or radius that is not valid.
std::vector<Collider*> sphereOverlaps(PhysicsWorld::Impl& w, Vec3 center, float radius, LayerMask mask,
                                      QueryTriggers triggers, bool stopAtFirst) {
  if (!finite(center) || !std::isfinite(radius) || radius < 0) {
    logLine("physics overlap: centre or radius not valid; nothing found");
    return {};
  }
  w.prepareQuery();
  // A radius of 0 is allowed and becomes 0.0001, which makes the query practically a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; contactTest takes it directly. It and the sphere are
  // locals that only have to outlive that call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), bt(center)));
  Overlaps cb(w, &probe, mask, triggers);
  cb.stopAtFirst = stopAtFirst;
  w.world.contactTest(&probe, cb);
  // found is a member of a local, so without the move the vector would be copied.
  return std::move(cb.found);
}

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  std::vector<Collider*> found = sphereOverlaps(*impl_, center, radius, mask, triggers, false);
  // Bullet's order depends on its broadphase; sorting by instance id gives callers a stable one.
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  return found;
}

// Needs only a yes or no, so the search stops taking new objects after the first match and the
// result is not sorted.
bool PhysicsWorld::checkSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  return !sphereOverlaps(*impl_, center, radius, mask, triggers, true).empty();
}

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace pg
