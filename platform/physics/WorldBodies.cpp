// The world's rigid bodies: built, posed, driven by their commands, damped and written back.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"

namespace pg {

using namespace phys;

namespace {

using Contacts = world_shared::ContactPairs<Collider>;

}  // namespace

// --- bodies ---------------------------------------------------------------------------------

Vec3 Rigidbody::Impl::objectPosition() const {
  // Bullet keeps a body's origin at its centre of mass, so the object's origin lies back along the
  // turned offset. With com (0,1,0), no rotation and the body at (5,3,0), the object is at
  // (5,2,0).
  const btTransform& t = body->getCenterOfMassTransform();
  return vec(t.getOrigin()) - quat(t.getRotation()) * com;
}

// The offset that rebuildBody puts between object and body has no rotation, so both share one
// orientation. Normalizing removes the conversion's rounding.
Quat Rigidbody::Impl::objectRotation() const { return glm::normalize(quat(body->getCenterOfMassTransform().getRotation())); }

// Off the world and unregistered, its motion kept for a later return.
void PhysicsWorld::Impl::releaseBody(Rigidbody& b) {
  auto& bi = b.impl();
  removeBodyFromWorld(b);
  // Only a built body has motion to save; without one, the values saved earlier stay. rebuildBody
  // gives them to the next body it creates.
  if (bi.body) {
    bi.velocity = vec(bi.body->getLinearVelocity());
    bi.angularVelocity = vec(bi.body->getAngularVelocity());
  }
  // The body goes first because it holds a plain pointer to the compound.
  bi.body.reset();
  bi.compound.reset();
  bi.children.clear();
  bi.registered = false;
  bi.dirty = true;
}

// Takes the body out of the simulation but keeps it built, so addBodyToWorld can put it back. The
// inWorld flag makes a repeated call harmless.
void PhysicsWorld::Impl::removeBodyFromWorld(Rigidbody& b) {
  auto& bi = b.impl();
  if (bi.body && bi.inWorld) world.removeRigidBody(bi.body.get());
  bi.inWorld = false;
}

void PhysicsWorld::Impl::addBodyToWorld(Rigidbody& b) {
  auto& bi = b.impl();
  if (bi.inWorld || !bi.body) return;
  // Every body gets the same group and a mask with all bits set, so these arguments tell no two
  // bodies apart. The layers are in the tag that rebuildBody fills.
  world.addRigidBody(bi.body.get(), 1, -1);
  bi.inWorld = true;
}

// Brings the Bullet body in line with its colliders, settings and transform, creating it if there
// is none. It is off the world meanwhile, because Bullet reads the flags, gravity setting and
// bounds when a body is added. An existing body keeps its velocity.
void PhysicsWorld::Impl::rebuildBody(Rigidbody& b) {
  auto& bi = b.impl();
  removeBodyFromWorld(b);

  struct Part {
    Collider* c;
    Vec3 pos;
    Quat rot;
  };
  std::vector<Part> parts;
  uint32_t layers = 0;
  for (Collider* c : colliders) {
    auto& ci = c->impl();
    // Trigger colliders add neither shape nor mass to the body.
    if (ci.owner != &b || ci.builtTrigger || !ci.shape) continue;
    parts.push_back({c, ci.relPos, ci.relRot});
    layers |= 1u << ci.builtLayer;
  }
  if (parts.empty()) layers = 1u << b.gameObject().layer();

  // Mass properties at unit mass, each collider weighted by its volume.
  float volume = 0;
  Vec3 centroid(0);
  for (auto& p : parts) {
    // The floor keeps the total above zero when colliders have no volume, as the shares below
    // divide by it. Volumes 1 and 3 centred at x = 0 and x = 4 put the centroid at x = 3.
    float v = std::max(p.c->impl().volume, 1e-9f);
    volume += v;
    centroid += v * (p.pos + p.rot * p.c->impl().localCentroid);
  }
  Vec3 com = volume > 0 ? centroid / volume : Vec3(0);
  // Replaced before the inertia is summed, so the moments are taken about the centre actually in
  // use.
  if (bi.comSet) com = bi.comUser;
  glm::mat3 inertia(0.0f);
  for (auto& p : parts) {
    float share = std::max(p.c->impl().volume, 1e-9f) / volume;
    btVector3 local;
    p.c->impl().shape->calculateLocalInertia(share, local);
    glm::mat3 r = glm::mat3_cast(p.rot);
    // Turns the collider's principal moments from its own axes into the object's: R * I *
    // transpose(R).
    glm::mat3 shapeI = r * glm::mat3(Vec3(local.x(), 0, 0), Vec3(0, local.y(), 0), Vec3(0, 0, local.z())) *
                       glm::transpose(r);
    Vec3 d = p.pos + p.rot * p.c->impl().localCentroid - com;
    // Parallel axis theorem: moves the moments from the collider's centroid to the body's centre
    // of mass. A share of 0.25 at d = (-3,0,0) adds 0.25 * 9 = 2.25 about y and z, and nothing
    // about x.
    glm::mat3 shift = share * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    inertia += shapeI + shift;
  }
  // Products of inertia are left out: bodies turn about their object's axes.
  Vec3 unit = parts.empty() ? Vec3(1.0f / 6) : Vec3(inertia[0][0], inertia[1][1], inertia[2][2]);
  // Bullet takes a zero moment to mean that the body cannot turn about that axis, so tiny ones are
  // raised. The floor comes before inertiaScale, which can still take the result below it.
  bi.inertiaUnit = glm::max(unit, Vec3(1e-6f));
  bi.inertiaUnit *= b.inertiaScale();

  bi.children.clear();
  for (auto& p : parts) bi.children.push_back(p.c);
  // One collider sitting on the centre of mass is the body's shape itself;
  // anything else is a compound.
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  // Bullet turns a shape about its own origin, so using it directly works only with no offset and
  // no rotation. It also saves the compound's extra level.
  if (parts.size() == 1 && nearlyEqual(parts[0].pos - com, Vec3(0)) && nearlyEqual(parts[0].rot, Quat(1, 0, 0, 0))) {
    shape = parts[0].c->impl().shape.get();
  } else {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (auto& p : parts) compound->addChildShape(bt(p.pos - com, p.rot), p.c->impl().shape.get());
    shape = compound.get();
  }
  // Compared with the old value, so this must come before bi.com is overwritten. The revision also
  // rises when the body is new, even at the same centre.
  if (!nearlyEqual(com, bi.com, 0) || !bi.body) ++bi.comRevision;
  bi.com = com;

  if (!bi.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, shape, bt(bi.inertiaUnit * b.mass()));
    bi.body = std::make_unique<btRigidBody>(info);
    bi.body->setLinearVelocity(bt(bi.velocity));
    bi.body->setAngularVelocity(bt(bi.angularVelocity));
  } else {
    bi.body->setCollisionShape(shape);
  }
  // The old compound is freed here, once the body points at its new shape.
  bi.compound = std::move(compound);
  btRigidBody& body = *bi.body;
  body.setUserPointer(&bi.tag);
  // Bullet's own damping stays off because dampAndCap applies the drag; both together would slow
  // the body twice.
  body.setDamping(0, 0);
  body.forceActivationState(DISABLE_DEACTIVATION);
  body.setSleepingThresholds(0, 0);

  // Settings.
  if (b.isKinematic()) {
    // A zero mass makes Bullet mark the body static, so that flag is cleared after this call, not
    // before.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() &
                           ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    body.setMassProps(b.mass(), bt(bi.inertiaUnit * b.mass()));
  }
  if (b.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores gravity as a force worked out from the current mass, so this has to follow
    // setMassProps.
    body.setGravity(world.getGravity());
  } else {
    // Without this flag, adding the body to the world would give it the world's gravity again.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Gives the factor for an axis: 0 stops motion along or about it, 1 leaves it free.
  auto frozen = [&](RigidbodyConstraints f) { return any(b.constraints() & f) ? 0.0f : 1.0f; };
  body.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
                                 frozen(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX), frozen(RigidbodyConstraints::FreezeRotationY),
                                  frozen(RigidbodyConstraints::FreezeRotationZ)));

  // Pose from the transform.
  Vec3 pos = b.transform().position();
  Quat rot = b.transform().rotation();
  if (!finite(pos) || !finite(rot)) {
    logLine(b.gameObject().name, ": body pose is not finite; placed at the origin");
    pos = Vec3(0);
    rot = Quat(1, 0, 0, 0);
  }
  btTransform t = bt(pos, rot) * btTransform(btQuaternion(0, 0, 0, 1), bt(com));
  body.setWorldTransform(t);
  // Bullet derives a kinematic body's velocity from the gap between this transform and the world
  // one. Setting both alike keeps a rebuild from looking like a fast sweep.
  body.setInterpolationWorldTransform(t);
  // The world-space inertia depends on the rotation, so it is refreshed after the pose is set.
  body.updateInertiaTensor();
  // Marks this transform state as seen, so syncBodyPose does not place the body again for it.
  bi.version = b.transform().version();

  bi.tag = ObjectTag{};
  bi.tag.kind = ObjectKind::Body;
  bi.tag.body = &b;
  bi.tag.layers = layers;
  bi.tag.collidesWith = collidesWith(layers);
  bi.tag.dynamic = !b.isKinematic();
  bi.tag.moving = true;
  bi.dirty = false;
  addBodyToWorld(b);
}

// Carries transform writes and queued moves to the body. The transform goes first, so a queued
// position or rotation wins over it, and a half that was not queued comes from the pose just
// placed.
void PhysicsWorld::Impl::syncBodyPose(Rigidbody& b) {
  auto& bi = b.impl();
  if (!bi.body) return;
  btRigidBody& body = *bi.body;
  const uint64_t v = b.transform().version();
  // Read before the teleport flag is cleared, which then holds for this call only.
  const bool sweep = b.isKinematic() && !bi.teleport;
  bi.teleport = false;
  auto place = [&](Vec3 pos, Quat rot) {
    if (!finite(pos) || !finite(rot)) {
      // The body stays where it was. The version or request is already used up, so the bad pose is
      // not tried again.
      logLine(b.gameObject().name, ": body moved to a pose that is not finite; ignored");
      return;
    }
    btTransform t = bt(pos, glm::normalize(rot)) * btTransform(btQuaternion(0, 0, 0, 1), bt(bi.com));
    body.setWorldTransform(t);
    // A swept body keeps its old interpolation transform, from which Bullet gets the speed it
    // pushes with: 0.1 units in a 0.02 s step is 5 units per second.
    if (!sweep) body.setInterpolationWorldTransform(t);
    if (bi.inWorld) world.updateSingleAabb(&body);
  };
  if (v != bi.version) {
    bi.version = v;
    place(b.transform().position(), b.transform().rotation());
  }
  if (bi.movePosition || bi.moveRotation) {
    Vec3 pos = bi.movePosition ? *bi.movePosition : bi.objectPosition();
    Quat rot = bi.moveRotation ? *bi.moveRotation : bi.objectRotation();
    bi.movePosition.reset();
    bi.moveRotation.reset();
    place(pos, rot);
  }
}

void PhysicsWorld::Impl::applyCommands(Rigidbody& b, float dt) {
  auto& bi = b.impl();
  // Commands that cannot act are dropped, so they do not pile up and burst out when the body
  // returns or turns dynamic.
  if (!bi.body || !bi.inWorld || b.isKinematic()) {
    bi.commands.clear();
    return;
  }
  btRigidBody& body = *bi.body;
  const float m = b.mass();
  for (const CommandForce& c : bi.commands) {
    btVector3 v = bt(c.value);
    switch (c.kind) {
      case CommandForce::Kind::Force:
        switch (c.mode) {
          case ForceMode::Force: body.applyCentralForce(v); break;
          // Bullet divides a force by the mass, so multiplying first cancels it: 3 on a mass of 2
          // is a force of 6 and an acceleration of 3.
          case ForceMode::Acceleration: body.applyCentralForce(v * m); break;
          case ForceMode::Impulse: body.applyCentralImpulse(v); break;
          case ForceMode::VelocityChange:
            // Setting a velocity bypasses the frozen axes, so the factor is applied by hand.
            body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
            break;
        }
        break;
      case CommandForce::Kind::Torque:
        switch (c.mode) {
          // This adds to the body's total torque, which dampAndCap turns into spin.
          case ForceMode::Force: body.applyTorque(v); break;
          case ForceMode::Acceleration:
            // Added straight to the spin, which needs no inertia: 10 rad/s² over 0.02 s adds 0.2
            // rad/s.
            body.setAngularVelocity(body.getAngularVelocity() + v * dt * body.getAngularFactor());
            break;
          case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
          case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
            break;
        }
        break;
      case CommandForce::Kind::ForceAtPoint: {
        // Bullet expects the lever arm from the centre of mass, not a world point.
        btVector3 rel = bt(c.point) - body.getCenterOfMassPosition();
        switch (c.mode) {
          case ForceMode::Force: body.applyForce(v, rel); break;
          case ForceMode::Acceleration: body.applyForce(v * m, rel); break;
          case ForceMode::Impulse: body.applyImpulse(v, rel); break;
          case ForceMode::VelocityChange: body.applyImpulse(v * m, rel); break;
        }
        break;
      }
    }
  }
  bi.commands.clear();
}

void PhysicsWorld::Impl::dampAndCap(float dt) {
  for (Rigidbody* b : bodies) {
    auto& bi = b->impl();
    if (!bi.body || !bi.inWorld || b->isKinematic()) continue;
    btRigidBody& body = *bi.body;
    btVector3 v = body.getLinearVelocity();
    btVector3 w = body.getAngularVelocity();
    // One test of the squared length catches NaN, infinity and values whose square overflows.
    if (!std::isfinite(v.length2()) || !std::isfinite(w.length2())) {
      logLine(b->gameObject().name, ": body velocity became non-finite; stopped");
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    // This form stays between 0 and 1 however large the drag, where 1 - dt * drag would turn
    // negative and reverse the motion. Drag 5 at 0.02 s gives 1 / 1.1, about 0.91.
    if (b->drag() > 0) v *= 1.0f / (1.0f + dt * b->drag());
    if (b->angularDrag() > 0) w *= 1.0f / (1.0f + dt * b->angularDrag());
    // The step's torque joins the spin here rather than in the solver, so the
    // cap also holds a body that a torque keeps turning.
    const btVector3 torque = body.getTotalTorque();
    if (!torque.fuzzyZero()) {
      w += (body.getInvInertiaTensorWorld() * torque) * dt * body.getAngularFactor();
      // Cancels the total just used, or the solver would apply the same torque a second time.
      body.applyTorque(-torque);
    }
    float cap = b->maxAngularVelocity();
    float len = w.length();
    // Scaling the whole vector keeps the spin axis: 14 rad/s under a cap of 7 is halved.
    if (len > cap && len > 0) w *= cap / len;
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
  }
}

void PhysicsWorld::Impl::refreshMaterials() {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // The upcast gives null for an object that is not a rigid body, which then counts as standing
    // still.
    const btRigidBody* r0 = btRigidBody::upcast(o0);
    const btRigidBody* r1 = btRigidBody::upcast(o1);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& p = m->getContactPoint(k);
      const PhysicMaterial& a = materialOf(colliderAt(o0, p.m_index0));
      const PhysicMaterial& b = materialOf(colliderAt(o1, p.m_index1));
      // Surfaces at rest against each other hold with the static friction.
      btVector3 va = r0 ? r0->getVelocityInLocalPoint(p.getPositionWorldOnA() - r0->getCenterOfMassPosition())
                        : btVector3(0, 0, 0);
      btVector3 vb = r1 ? r1->getVelocityInLocalPoint(p.getPositionWorldOnB() - r1->getCenterOfMassPosition())
                        : btVector3(0, 0, 0);
      btVector3 rel = va - vb;
      // Taking out the part along the normal leaves the sliding speed. Below 0.05 the contact
      // counts as resting; squares are compared to avoid a root.
      btVector3 tangent = rel - p.m_normalWorldOnB * rel.dot(p.m_normalWorldOnB);
      bool resting = tangent.length2() < 0.05f * 0.05f;
      float fa = resting ? a.staticFriction : a.dynamicFriction;
      float fb = resting ? b.staticFriction : b.dynamicFriction;
      p.m_combinedFriction = std::max(0.0f, combineMaterialValues(fa, a.frictionCombine, fb, b.frictionCombine));
      p.m_combinedRestitution =
          std::clamp(combineMaterialValues(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine), 0.0f, 1.0f);
    }
  }
}

void PhysicsWorld::Impl::writeBack() {
  // Parents before children, so each local pose is taken under its parent's
  // new pose. The order only changes with the bodies or the hierarchy.
  if (writeOrderEpoch != epoch || writeOrderParents != Transform::reparentings() ||
      writeOrder.size() != bodies.size()) {
    std::vector<std::pair<int, Rigidbody*>> order;
    order.reserve(bodies.size());
    for (Rigidbody* b : bodies) {
      int depth = 0;
      for (Transform* t = b->transform().parent(); t; t = t->parent()) ++depth;
      order.emplace_back(depth, b);
    }
    // Stable, so bodies at the same depth keep their order from the bodies list.
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    writeOrder.clear();
    for (auto& entry : order) writeOrder.push_back(entry.second);
    writeOrderEpoch = epoch;
    writeOrderParents = Transform::reparentings();
  }
  for (Rigidbody* b : writeOrder) {
    auto& bi = b->impl();
    if (!bi.body || !bi.inWorld) continue;
    b->transform().setPositionAndRotation(bi.objectPosition(), bi.objectRotation());
  }
  // Versions are read after all the poses are written, so syncBodyPose does not mistake these
  // writes for moves made by code.
  for (Rigidbody* b : bodies) b->impl().version = b->transform().version();
  for (Collider* c : colliders) {
    auto& ci = c->impl();
    ci.version = c->transform().version();
    // A collider owned by a body but with a collision object of its own is not carried by that
    // body in Bullet, so its object is moved here.
    if (ci.owner && ci.object && ci.objectInWorld) {
      ci.worldRot = c->transform().rotation();
      ci.worldPos = c->transform().transformPoint(c->center);
      ci.object->setWorldTransform(bt(ci.worldPos, ci.worldRot));
    }
  }
}

}  // namespace pg
