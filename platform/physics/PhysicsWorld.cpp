/*
 * Runs a scene's 3D physics on Bullet and reports the results to components. Changes to bodies,
 * colliders and layers set dirty flags, which sync resolves by rebuilding and placing the Bullet
 * objects. physicsStep calls sync, steps the simulation, writes poses back, gathers contact points
 * into collider pairs, and only then calls handlers, with weak references because a handler may
 * destroy anything. The same pair tracker serves collider removal, so an exit can be told outside
 * a step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

// A pair touches when one of its contact points is closer than this.
constexpr float kTouchDistance = 0.01f;

// Compound children carry their collider as user pointer; a child pair whose
// layers the matrix excludes makes no contact.
bool childShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* c0 = static_cast<Collider*>(s0 ? s0->getUserPointer() : nullptr);
  auto* c1 = static_cast<Collider*>(s1 ? s1->getUserPointer() : nullptr);
  // With no collider or no world to ask, the pair is let through.
  if (!c0 || !c1) return true;
  PhysicsWorld* w = c0->impl().world;
  if (!w) return true;
  // Uses the layers the shapes were built with. Row bits 100000 shifted by layer 5 leave 1, so
  // that pair touches.
  return (w->impl().matrix[c0->impl().builtLayer] >> c1->impl().builtLayer) & 1u;
}

using world_shared::Phase;
using world_shared::receives;
using Contacts = world_shared::ContactPairs<Collider>;

// Every component hears a joint break; only those with a contact or trigger
// handler are visited for contacts (most of a ragdoll's parts have none).
bool anyComponent(const Component&) { return true; }
// Tests a bit in the component's hook flags, so uninterested components are left out before any
// call.
bool hearsContacts(const Component& c) { return (c.frameHooks() & Component::kContactHook) != 0; }

}  // namespace

// --- filters -------------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ObjectTag* a = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const ObjectTag* b = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  // Objects without a tag never pair up.
  if (!a || !b) return false;
  if (a->body && a->body == b->body) return false;  // a body and its own triggers
  bool trigger = a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger;
  if (trigger) {
    if (!a->moving && !b->moving) return false;  // needs a body on one side
  } else if (!a->dynamic && !b->dynamic) {
    return false;  // static and kinematic things do not meet each other
  }
  // One direction is enough because the matrix is symmetric. A body's mask joins the rows of
  // several layers, so this is a coarse test; childShapesMayTouch settles the child pairs.
  return (a->collidesWith & b->layers) != 0;
}

// Bullet calls this after collision detection and before positions are integrated, so material and
// velocity changes made here take effect in the same step.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  owner_.refreshMaterials();
  // Drag and the spin cap act on the velocities the solver starts from: applied
  // after the solve they would undo the joints' solution every step and tear
  // jointed bodies apart.
  owner_.dampAndCap(info.m_timeStep);
  solveIslands(info);
}

// --- the world ------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config, *this) {
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  btContactSolverInfo& si = world.getSolverInfo();
  // A fixed row order keeps the solver's result from depending on shuffling.
  si.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  si.m_numIterations = 10;
  world.setForceUpdateAllAabbs(true);
  for (int i = 0; i < 32; ++i) matrix[i] = Layers::defaultCollisionRow(i);
  // These hooks are Bullet globals shared by every world, so the callback finds its world through
  // the collider instead of a captured pointer.
  gCompoundChildShapePairCallback = childShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = childShapesMayTouch;
}

// The destructor body runs before members are destroyed, so the Bullet world still exists while
// objects are taken out of it.
PhysicsWorld::Impl::~Impl() { detachAll(); }

void PhysicsWorld::Impl::detachAll() {
  // Joints go first, since their Bullet constraints refer to the bodies released further down.
  for (Joint* j : joints) {
    unmakeJoint(*j);
    j->impl().world = nullptr;
    j->impl().registered = false;
  }
  for (Collider* c : colliders) {
    removeColliderObject(*c);
    auto& ci = c->impl();
    ci.object.reset();
    ci.shape.reset();
    ci.shapeValid = false;
    ci.owner = nullptr;
    ci.world = nullptr;
    ci.registered = false;
  }
  for (Rigidbody* b : bodies) {
    releaseBody(*b);
    b->impl().world = nullptr;
  }
  joints.clear();
  colliders.clear();
  bodies.clear();
  writeOrder.clear();
  contacts.clear();
}

uint32_t PhysicsWorld::Impl::collidesWith(uint32_t layers) const {
  uint32_t m = 0;
  // Joins the rows of every layer in the set: layers 0 and 3 give matrix[0] | matrix[3].
  for (int i = 0; i < 32; ++i)
    if ((layers >> i) & 1u) m |= matrix[i];
  return m;
}

Collider* PhysicsWorld::Impl::colliderAt(const btCollisionObject* o, int childIndex) const {
  const ObjectTag* t = tagOf(o);
  if (!t) return nullptr;
  // Other kinds of object carry their collider in the tag. For a body the contact's child index
  // picks it; an index out of range still works with a single child, and otherwise the answer is
  // null, which callers must expect.
  if (t->kind != ObjectKind::Body) return t->collider;
  const auto& children = t->body->impl().children;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
  return children.size() == 1 ? children[0] : nullptr;
}
// --- sync and step --------------------------------------------------------------------------

void PhysicsWorld::Impl::sync(bool withJoints) {
  // A changed matrix can affect any pair, so everything is marked for renewal. The flag is cleared
  // first and the loops below do the work.
  if (refilter) {
    refilter = false;
    for (Rigidbody* b : bodies) b->impl().dirty = true;
    for (Collider* c : colliders) c->impl().objectDirty = true;
  }
  for (Collider* c : colliders) checkCollider(*c);
  for (Rigidbody* b : bodies) {
    if (b->impl().dirty) rebuildBody(*b);
    syncBodyPose(*b);
  }
  for (Collider* c : colliders) placeColliderObject(*c);
  // Joints come last, when every dirty body has been rebuilt.
  if (withJoints)
    for (Joint* j : joints) syncJoint(*j);
}

void PhysicsWorld::physicsStep(float dt) {
  Impl& w = *impl_;
  w.sync(true);

  // References, not pointers: by the time the handlers run, an earlier one may have destroyed a
  // joint in this list.
  std::vector<std::pair<Ref<Joint>, float>> broken;
  // A break threshold of zero (a release) lets go before the step.
  for (Joint* j : w.joints) {
    auto& ji = j->impl();
    // Nothing has been solved yet in this step, so the force reported is the one left from the
    // last.
    if (ji.made && !ji.broken && (j->breakForce <= 0 || j->breakTorque <= 0))
      broken.emplace_back(Ref<Joint>(j), glm::length(ji.lastForce));
  }
  for (auto& [ref, force] : broken) {
    w.unmakeJoint(*ref);
    ref->impl().broken = true;
  }

  for (Rigidbody* b : w.bodies) {
    w.applyCommands(*b, dt);
    auto& bi = b->impl();
    // Taken before the step, because the solver is about to remove the approach speed that
    // handlers want to see as relativeVelocity.
    if (bi.body) bi.contactVelocity = vec(bi.body->getLinearVelocity());
  }
  for (Joint* j : w.joints) {
    // Cleared so that a joint taking no part in this step does not show old forces.
    j->impl().limitsFeedback = btJointFeedback{};
    j->impl().driveFeedback = btJointFeedback{};
  }

  w.queryStale = false;  // the sync above; handlers from here on set it again
  // With zero substeps Bullet advances once by exactly dt instead of splitting time into fixed
  // steps.
  w.world.stepSimulation(dt, 0, dt);
  w.writeBack();
  w.inStepAtWrites = Transform::watchedWrites();
  w.aabbsStale = true;
  for (Rigidbody* b : w.bodies) {
    auto& bi = b->impl();
    // Bullet derives a kinematic body's velocity from its movement during the step, so this one is
    // read afterwards.
    if (bi.body && b->isKinematic()) bi.contactVelocity = vec(bi.body->getLinearVelocity());
  }

  // Contacts of this step, grouped by collider pair in creation order.
  struct Touch {
    uint64_t a, b;
    Collider* ca;
    Collider* cb;
    ContactPoint point;  // as side a sees it
    float impulse;
  };
  std::vector<Touch> touches;
  const int manifolds = w.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      // Overlap has a negative distance and passes; points Bullet still keeps while the surfaces
      // are apart are dropped here.
      if (p.getDistance() > kTouchDistance) continue;
      Collider* c0 = w.colliderAt(m->getBody0(), p.m_index0);
      Collider* c1 = w.colliderAt(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The lower instance id becomes side a, so a pair has one key whichever way round Bullet
      // reports it. For ids 9 and 4 the sides swap and the normal is negated, which leaves it
      // pointing toward side a in both cases.
      bool flip = c1->instanceId() < c0->instanceId();
      Touch t;
      t.ca = flip ? c1 : c0;
      t.cb = flip ? c0 : c1;
      t.a = t.ca->instanceId();
      t.b = t.cb->instanceId();
      Vec3 normalOnB = vec(p.m_normalWorldOnB);  // from body 1 toward body 0
      t.point.normal = flip ? -normalOnB : normalOnB;
      t.point.point = vec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
      t.point.separation = p.getDistance();
      t.impulse = p.getAppliedImpulse();
      touches.push_back(t);
    }
  }
  // Sorting brings a pair's points together for the run search below; being stable, it keeps
  // Bullet's order within a pair.
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });

  w.checkBreaks(broken);

  // One entry per pair, over its run of contact points.
  std::vector<Contacts::Touching> now;
  // Keys (1,2), (1,2), (1,5) give one entry with first 0 and count 2, then one with first 2 and
  // count 1.
  for (size_t ti = 0; ti < touches.size();) {
    size_t end = ti;
    while (end < touches.size() && touches[end].a == touches[ti].a && touches[end].b == touches[ti].b) ++end;
    const Touch& t = touches[ti];
    // One trigger is enough to make it a trigger pair. The entry stores positions in touches, so
    // that vector must not change until the handlers are done.
    now.push_back({t.ca, t.cb, t.ca->impl().builtTrigger || t.cb->impl().builtTrigger, ti, end - ti});
    ti = end;
  }
  // All events are settled before the first handler runs, so a handler's changes cannot alter this
  // step's list.
  const std::vector<Contacts::Event> events = w.contacts.step(now);

  // Handlers run from here on: they may change the world, which only takes
  // effect at the next sync.
  for (auto& [ref, force] : broken) {
    Joint* j = ref.get();
    if (!j) continue;
    // Joints released before the step are already unmade; those found afterwards are unmade here.
    if (j->impl().made) w.unmakeJoint(*j);
    j->impl().broken = true;
    std::vector<Ref<Component>> receivers;
    world_shared::collectReceivers(j->gameObject(), receivers, anyComponent);
    for (auto& r : receivers)
      if (Component* c = r.get()) safeCall("onJointBreak", c, [&] { c->onJointBreak(force); });
    scene_.destroy(j);
  }

  // One object serves every delivery, so side has to refill each field before calling out.
  Collision collision;
  auto side = [&](const Contacts::Event& e, int s, Collider& self, Collider& other,
                  const std::vector<Ref<Component>>& receivers) {
    if (e.trigger) {
      for (auto& r : receivers) {
        Component* c = r.get();
        // Fetched again for each receiver, since the previous handler may have destroyed the other
        // collider.
        Collider* o = s == 0 ? e.b.get() : e.a.get();
        if (!c || !o || !receives(*c)) continue;
        switch (e.phase) {
          case Phase::Enter: safeCall("onTriggerEnter", c, [&] { c->onTriggerEnter(*o); }); break;
          case Phase::Stay: safeCall("onTriggerStay", c, [&] { c->onTriggerStay(*o); }); break;
          case Phase::Exit: safeCall("onTriggerExit", c, [&] { c->onTriggerExit(*o); }); break;
        }
      }
      return;
    }
    Rigidbody* selfBody = self.impl().owner;
    Rigidbody* otherBody = other.impl().owner;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = otherBody;
    collision.transform = &other.transform();
    // A collider without a body counts as standing still.
    Vec3 vs = selfBody ? selfBody->impl().contactVelocity : Vec3(0);
    Vec3 vo = otherBody ? otherBody->impl().contactVelocity : Vec3(0);
    collision.relativeVelocity = vs - vo;
    collision.impulse = Vec3(0);
    collision.contacts.clear();
    // Stored normals point toward side a; negating them for side b makes each side see normals
    // that point toward itself.
    float sign = s == 0 ? 1.0f : -1.0f;
    for (size_t k = e.first; k < e.first + e.count; ++k) {
      ContactPoint cp = touches[k].point;
      cp.normal *= sign;
      cp.thisCollider = &self;
      cp.otherCollider = &other;
      // Only the impulse along the normals is summed. Two points with normal (0,1,0) and impulses
      // 2 and 3 give side a (0,5,0) and side b (0,-5,0).
      collision.impulse += cp.normal * touches[k].impulse;
      collision.contacts.push_back(cp);
    }
    for (auto& r : receivers) {
      Component* c = r.get();
      // Stops once either collider is gone, because collision holds pointers to the other one.
      if (!c || !receives(*c) || !e.a || !e.b) continue;
      switch (e.phase) {
        case Phase::Enter: safeCall("onCollisionEnter", c, [&] { c->onCollisionEnter(collision); }); break;
        case Phase::Stay: safeCall("onCollisionStay", c, [&] { c->onCollisionStay(collision); }); break;
        case Phase::Exit: safeCall("onCollisionExit", c, [&] { c->onCollisionExit(collision); }); break;
      }
    }
  };
  world_shared::forEachSide<Collider>(events, hearsContacts, side);
}

// --- public API -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
// Impl is a complete type here, which unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return vec(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  if (!finite(g)) {
    logLine("physics: gravity ", g.x, ",", g.y, ",", g.z, " is not finite; ignored");
    return;
  }
  impl_->world.setGravity(bt(g));
  // Bullet keeps a gravity for each body, so existing bodies that use gravity are given the new
  // value too.
  for (Rigidbody* b : impl_->bodies)
    if (b->impl().body && b->useGravity()) b->impl().body->setGravity(bt(g));
}

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

void PhysicsWorld::setSolverIterations(int n) {
  if (n < 1) {
    logLine("physics: solver iterations ", n, " below 1; using 1");
    n = 1;
  }
  impl_->world.getSolverInfo().m_numIterations = n;
  // A joint's own positive iteration count wins over the world's in convertRows, so made joints
  // are updated as well.
  for (Joint* j : impl_->joints)
    if (j->impl().made) impl_->setJointIterations(*j);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  impl_->queryStale = true;
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    logLine("physics: layer collision ", a, "/", b, ": layer out of range 0-31; ignored");
    return;
  }
  auto& m = impl_->matrix;
  // Row a alone shows whether anything changed, since both rows are edited together. Setting a
  // pair to the state it already has therefore costs no rebuild.
  uint32_t before = m[a];
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  if (m[a] != before) impl_->refilter = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

void PhysicsWorld::addBody(Rigidbody& b) {
  impl_->queryStale = true;
  b.transform().watch();
  // When enlist returns false, the body is not marked dirty and the epoch stays.
  if (!world_shared::enlist(b, this, impl_->bodies)) return;
  b.impl().dirty = true;
  ++impl_->epoch;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  impl_->queryStale = true;
  auto& bi = b.impl();
  if (bi.world != this) return;
  Impl& w = *impl_;
  // Constraints to this body are removed before it is released; the joints themselves stay listed.
  for (Joint* j : w.joints)
    if (j->impl().made && (j->impl().body == &b || j->impl().connected == &b)) w.unmakeJoint(*j);
  w.releaseBody(b);
  std::erase(w.bodies, &b);
  for (Collider* c : w.colliders)
    if (c->impl().owner == &b) {
      // The collider outlives its body here: it stays listed without an owner, and the next sync
      // places it afresh.
      c->impl().owner = nullptr;
      c->impl().ownerEpoch = 0;
      c->impl().objectDirty = true;
    }
  ++w.epoch;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
  impl_->queryStale = true;
  auto& bi = b.impl();
  if (bi.world != this || !bi.registered) return;
  // Out of the world at once, because its compound may refer to a shape about to change; the next
  // sync rebuilds it.
  impl_->removeBodyFromWorld(b);
  bi.dirty = true;
}

void PhysicsWorld::addCollider(Collider& c) {
  impl_->queryStale = true;
  c.transform().watch();
  if (!world_shared::enlist(c, this, impl_->colliders)) return;
  c.impl().ownerEpoch = 0;
  c.impl().objectDirty = true;
  impl_->contacts.unsilence(c.instanceId());
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  impl_->queryStale = true;
  auto& ci = c.impl();
  if (ci.world != this || !ci.registered) return;
  Impl& w = *impl_;
  w.removeColliderObject(c);
  // Must come before the owner is cleared, as this is the last use of that pointer.
  if (ci.owner) bodyChanged(*ci.owner);
  ci.owner = nullptr;
  ci.ownerEpoch = 0;
  ci.registered = false;
  std::erase(w.colliders, &c);
  // Silenced, not forgotten: addCollider lifts this when the collider is enabled again, while
  // removeCollider drops its pairs for good.
  w.contacts.silence(c.instanceId());
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  impl_->queryStale = true;
  // When the whole scene goes, nobody is told.
  impl_->contacts.endPairsOf(c.instanceId(), scene_.tearingDown(), [&](Collider& other, bool trigger) {
    std::vector<Ref<Component>> receivers;
    world_shared::receiversOf(other, receivers, hearsContacts);
    Collision col;
    col.collider = &c;
    col.gameObject = &c.gameObject();
    // Disabling clears the owner, so the attached body is looked up when none is stored.
    col.rigidbody = c.impl().owner ? c.impl().owner : c.attachedRigidbody();
    col.transform = &c.transform();
    for (auto& r : receivers) {
      Component* rc = r.get();
      if (!rc || !receives(*rc)) continue;
      if (trigger)
        safeCall("onTriggerExit", rc, [&] { rc->onTriggerExit(c); });
      else
        safeCall("onCollisionExit", rc, [&] { rc->onCollisionExit(col); });
    }
  });
}

void PhysicsWorld::removeCollider(Collider& c) {
  impl_->queryStale = true;
  // Removal clears the world pointer, so a second call returns here.
  auto& ci = c.impl();
  if (ci.world != this) return;
  Impl& w = *impl_;
  w.removeColliderObject(c);
  // The owner's compound points at this collider's shape: out of the world until rebuilt.
  for (Rigidbody* b : w.bodies)
    if (std::find(b->impl().children.begin(), b->impl().children.end(), &c) != b->impl().children.end()) {
      // Found through the children lists, since a disabled collider no longer names its owner.
      // Clearing the list keeps colliderAt from returning the removed collider.
      bodyChanged(*b);
      b->impl().children.clear();
    }
  std::erase(w.colliders, &c);
  w.contacts.forget(c.instanceId());
  ci.registered = false;
  ci.world = nullptr;
  ci.owner = nullptr;
}

// Only enlists the joint; syncJoint deals with it at the start of the next step.
void PhysicsWorld::addJoint(Joint& j) { world_shared::enlist(j, this, impl_->joints); }

void PhysicsWorld::removeJoint(Joint& j) {
  auto& ji = j.impl();
  if (ji.world != this) return;
  // Unmade before it leaves the list, because sync and detachAll reach only listed joints.
  impl_->unmakeJoint(j);
  ji.registered = false;
  std::erase(impl_->joints, &j);
}

}  // namespace pg
