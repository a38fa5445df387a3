/*
 * Runs the 2D simulation and keeps Box2D's objects in line with the components. Adding, removing
 * or changing a component mostly marks state dirty; physicsStep() then does the work in a fixed
 * order: sync() brings in transforms and settings, queued forces are applied, Box2D steps,
 * writeBack() moves the transforms, and the touching pairs become enter, stay and exit calls.
 * Transform version numbers tell moves made by game code from those made by writeBack(). Game code
 * runs inside the contact calls and may destroy components, so that stage holds them through Refs
 * and tests them again before each call.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics2d/Box2DBridge.h"
#include "platform/physics2d/Contact2D.h"

namespace pg {

using namespace phys2d;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Counter-clockwise for a positive angle in radians: (1, 0) turned by a quarter turn gives (0, 1).
Vec2 rotate(Vec2 v, float a) {
  float c = std::cos(a), s = std::sin(a);
  return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// Picks the short way round: from 10 to 350 degrees the difference of 340 becomes -20. The input
// must not be infinite, as the loops would not end; place() tests for that first.
float wrapPi(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

bool finite2(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The pointer is put there by makeFixture(). It must lead to a live collider, so a fixture has to
// go before its collider does.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

using world_shared::Phase;
using world_shared::receives;
using Contacts = world_shared::ContactPairs<Collider2D>;

// Only Contact2DHandler components hear the 2D world.
bool isHandler(const Component& c) { return dynamic_cast<const Contact2DHandler*>(&c) != nullptr; }

}  // namespace

// The ground is a static body at the origin without fixtures; hinges with no connected body hang
// on it.
PhysicsWorld2D::Impl::Impl(PhysicsWorld2D& o) : owner(o), world(b2Vec2(0, -9.81f)) {
  world.SetAllowSleeping(false);
  b2BodyDef def;
  ground = world.CreateBody(&def);
}

PhysicsWorld2D::Impl::~Impl() { detachAll(); }

// Leaves the components usable without a world: their pointers are cleared so that later calls
// from them do not reach this one. Joints go first and bodies last, because Box2D deletes a body's
// joints and fixtures along with it, which would leave the pointers kept in the components
// dangling.
void PhysicsWorld2D::Impl::detachAll() {
  for (HingeJoint2D* j : joints) {
    unmakeJoint(*j);
    j->impl().world = nullptr;
    j->impl().registered = false;
  }
  for (Collider2D* c : colliders) {
    destroyFixture(*c);
    auto& ci = c->impl();
    if (ci.staticBody) world.DestroyBody(ci.staticBody);
    ci.staticBody = nullptr;
    ci.owner = nullptr;
    ci.world = nullptr;
    ci.registered = false;
    ci.dirty = true;
  }
  for (Rigidbody2D* b : bodies) {
    destroyBody(*b);
    b->impl().world = nullptr;
    b->impl().registered = false;
  }
  joints.clear();
  colliders.clear();
  bodies.clear();
  contacts.clear();
}

// Asks the fixture for its body, so it works for an owner's body and for a static one. Box2D
// recomputes the body's mass here, so a caller that leaves the owner alive marks it dirty to get
// its own mass back.
void PhysicsWorld2D::Impl::destroyFixture(Collider2D& c) {
  auto& ci = c.impl();
  if (ci.fixture) ci.fixture->GetBody()->DestroyFixture(ci.fixture);
  ci.fixture = nullptr;
}

// pos and angle are the collider's pose in the body's space. The shape comes from the checked
// copies in Impl, not from the public fields, which may hold values that are not finite.
void PhysicsWorld2D::Impl::makeFixture(Collider2D& c, b2Body& body, Vec2 pos, float angle) {
  auto& ci = c.impl();
  b2FixtureDef fd;
  // A density above zero gives the body some fixture mass, which rebuildBody() needs to derive the
  // inertia.
  fd.density = std::max(ci.density, 1e-6f);
  fd.friction = std::max(0.0f, c.material.friction);
  fd.restitution = std::clamp(c.material.bounciness, 0.0f, 1.0f);
  fd.isSensor = ci.trigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  // Scale first, then turn: offset (1, 0) with scale 2 and a quarter turn puts the centre at pos +
  // (0, 2).
  Vec2 center = pos + rotate(ci.offset * ci.scale, angle);
  b2PolygonShape box;
  b2CircleShape circle;
  if (ci.kind == Collider2D::Kind::Box) {
    // Box2D wants half extents, and a flat box would have no area: size (2, 0) at scale 1 gives
    // (1, 0.001).
    Vec2 half = glm::max(glm::abs(ci.size * ci.scale) * 0.5f, Vec2(1e-3f));
    box.SetAsBox(half.x, half.y, b2(center), angle);
    fd.shape = &box;
  } else {
    circle.m_p = b2(center);
    // A circle cannot stretch, so the larger scale counts: radius 0.5 at scale (2, 3) gives 1.5.
    circle.m_radius = std::max(std::fabs(ci.radius) * std::max(ci.scale.x, ci.scale.y), 1e-3f);
    fd.shape = &circle;
  }
  ci.fixture = body.CreateFixture(&fd);
}

// Finds the body that carries this collider. The answer is kept while the world's epoch and the
// collider's direct parent stay the same, so the walk up the hierarchy is not repeated at each
// step.
void PhysicsWorld2D::Impl::resolveOwner(Collider2D& c) {
  auto& ci = c.impl();
  Transform* parent = c.transform().parent();
  if (ci.ownerEpoch == epoch && ci.ownerParent == parent) return;
  ci.ownerEpoch = epoch;
  ci.ownerParent = parent;
  Rigidbody2D* found = nullptr;
  for (Transform* t = &c.transform(); t && !found; t = t->parent()) {
    Rigidbody2D* rb = t->gameObject().getComponent<Rigidbody2D>();
    // A disabled body is passed over, and the search goes on to one further up.
    if (rb && rb->impl().registered && rb->impl().world == &owner) found = rb;
  }
  if (found == ci.owner) return;
  // Both bodies need a rebuild: the old one loses a fixture and the new one gains it, and that
  // shifts centre and inertia.
  if (ci.owner) ci.owner->impl().dirty = true;
  if (found) found->impl().dirty = true;
  destroyFixture(c);
  if (ci.staticBody) world.DestroyBody(ci.staticBody);
  ci.staticBody = nullptr;
  ci.owner = found;
  ci.dirty = true;
  // Makes checkCollider() see the collider as moved, so that its pose is worked out against the
  // new body.
  ci.version = ~0ull;
}

// Size, offset, trigger and the like are plain public fields without setters, so edits are found
// by comparing them with the copies the fixture was built from. A difference marks the collider
// dirty, and the fixture is then remade, either with its body or on its own static body.
void PhysicsWorld2D::Impl::checkCollider(Collider2D& c) {
  auto& ci = c.impl();
  resolveOwner(c);
  const uint64_t v = c.transform().version();
  const bool moved = v != ci.version;
  Vec2 scale = ci.scale;
  if (moved) {
    Vec3 ls = c.transform().lossyScale();
    // Mirroring is dropped: a scale of (-2, 1) counts as (2, 1).
    scale = Vec2(std::fabs(ls.x), std::fabs(ls.y));
  }
  Vec2 size(0);
  float radius = 0;
  if (auto* b = dynamic_cast<BoxCollider2D*>(&c)) size = b->size;
  if (auto* s = dynamic_cast<CircleCollider2D*>(&c)) radius = s->radius;
  // One bad value holds back the whole group, so the fixture is not built from a mix of old and
  // new settings.
  if (!finite2(size) || !std::isfinite(radius) || !finite2(c.offset) || !std::isfinite(c.density)) {
    logLine(c.gameObject().name, ": 2D collider size, offset or density not finite; using the last good ones");
  } else if (ci.kind != c.kind() || ci.size != size || ci.radius != radius || ci.offset != c.offset ||
             ci.trigger != c.isTrigger || ci.density != c.density || ci.scale != scale) {
    // Switching between trigger and solid drops the old pairs without exit calls; if the two still
    // touch, they enter again under the new flag.
    if (ci.trigger != c.isTrigger) contacts.silence(c.instanceId());
    ci.kind = c.kind();
    ci.size = size;
    ci.radius = radius;
    ci.offset = c.offset;
    ci.trigger = c.isTrigger;
    ci.density = c.density;
    ci.scale = scale;
    ci.dirty = true;
  }
  if (ci.owner) {
    // A child may have moved only because its body did, so the pose is compared in the body's
    // space. With the body at (1, 0) turned by 90 degrees and the child at (1, 2), the difference
    // (0, 2) turns back into (2, 0). The small tolerance keeps rounding from causing a rebuild.
    if (moved && &ci.owner->gameObject() != &c.gameObject()) {
      Transform& bt = ci.owner->transform();
      float bodyAngle = angleOf(bt.rotation());
      Vec3 d = c.transform().position() - bt.position();
      Vec2 rel = rotate(Vec2(d.x, d.y), -bodyAngle);
      float relAngle = wrapPi(angleOf(c.transform().rotation()) - bodyAngle);
      if (glm::length(rel - ci.relPos) > 1e-6f || std::fabs(relAngle - ci.relAngle) > 1e-6f) {
        ci.relPos = rel;
        ci.relAngle = relAngle;
        ci.dirty = true;
      }
    }
    // The fixture is not made here: sync() goes through the bodies after the colliders, and
    // rebuildBody() makes all of the owner's fixtures together.
    if (ci.dirty) ci.owner->impl().dirty = true;
  } else if (ci.dirty || !ci.staticBody) {
    placeStatic(c);
  } else if (moved) {
    // Moving the static body keeps its fixture, which is cheaper than placing it anew.
    Vec3 p = c.transform().position();
    ci.staticBody->SetTransform(b2Vec2(p.x, p.y), angleOf(c.transform().rotation()));
  }
  // Material edits need no rebuild. There is no fixture yet when the owner's body is still to be
  // built.
  if (ci.fixture) {
    ci.fixture->SetFriction(std::max(0.0f, c.material.friction));
    ci.fixture->SetRestitution(std::clamp(c.material.bounciness, 0.0f, 1.0f));
  }
  ci.version = v;
}

// The static body itself takes the collider's pose, so the fixture sits at zero in it and a later
// move only needs SetTransform().
void PhysicsWorld2D::Impl::placeStatic(Collider2D& c) {
  auto& ci = c.impl();
  destroyFixture(c);
  if (ci.staticBody) world.DestroyBody(ci.staticBody);
  Vec3 p = c.transform().position();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(p.x, p.y);
  def.angle = angleOf(c.transform().rotation());
  ci.staticBody = world.CreateBody(&def);
  makeFixture(c, *ci.staticBody, Vec2(0), 0);
  ci.dirty = false;
}

void PhysicsWorld2D::Impl::destroyBody(Rigidbody2D& b) {
  auto& bi = b.impl();
  if (!bi.body) return;
  // Box2D would delete these joints with the body, so they are unmade while their pointers are
  // still valid; syncJoint() makes them again once both bodies are ready.
  for (HingeJoint2D* j : joints)
    if (j->impl().body == &b || j->impl().connected == &b) unmakeJoint(*j);
  // The fixtures die with the body. Their colliders forget them and become dirty, so they get new
  // ones.
  for (b2Fixture* f = bi.body->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = colliderOf(f)) {
      c->impl().fixture = nullptr;
      c->impl().dirty = true;
    }
  // Saved before the body goes, so that disabling and enabling again keeps the motion.
  bi.velocity = vec(bi.body->GetLinearVelocity());
  bi.angularVelocity = bi.body->GetAngularVelocity();
  world.DestroyBody(bi.body);
  bi.body = nullptr;
  bi.dirty = true;
}

// Creates the b2Body if there is none, then replaces its fixtures, type and mass. An existing
// b2Body is kept, and with it its pose, velocity and joints.
void PhysicsWorld2D::Impl::rebuildBody(Rigidbody2D& b) {
  auto& bi = b.impl();
  if (!bi.body) {
    Vec3 p = b.transform().position();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angle = angleOf(b.transform().rotation());
    def.linearVelocity = b2(bi.velocity);
    def.angularVelocity = bi.angularVelocity;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    bi.body = world.CreateBody(&def);
    // The pose was just read from the transform; noting its version stops sync() from placing the
    // body a second time.
    bi.version = b.transform().version();
  }
  b2Body& body = *bi.body;
  for (b2Fixture* f = body.GetFixtureList(); f;) {
    // Read first, because DestroyFixture() frees f.
    b2Fixture* next = f->GetNext();
    if (Collider2D* c = colliderOf(f)) c->impl().fixture = nullptr;
    body.DestroyFixture(f);
    f = next;
  }
  for (Collider2D* c : colliders) {
    auto& ci = c->impl();
    if (ci.owner != &b) continue;
    if (&c->gameObject() == &b.gameObject()) {
      ci.relPos = Vec2(0);
      ci.relAngle = 0;
    }
    makeFixture(*c, body, ci.relPos, ci.relAngle);
    ci.dirty = false;
  }
  switch (b.bodyType()) {
    case RigidbodyType2D::Dynamic: body.SetType(b2_dynamicBody); break;
    case RigidbodyType2D::Kinematic: body.SetType(b2_kinematicBody); break;
    case RigidbodyType2D::Static: body.SetType(b2_staticBody); break;
  }
  body.SetGravityScale(b.gravityScale());
  body.SetLinearDamping(b.drag());
  body.SetAngularDamping(b.angularDrag());
  body.SetFixedRotation(b.freezeRotation());
  // Fixtures, type and fixed rotation can each make Box2D recompute the mass, so the body's own
  // mass has to be set after them.
  body.ResetMassData();
  if (b.bodyType() == RigidbodyType2D::Dynamic) {
    // The body's mass is its own; the colliders' densities only place it.
    b2MassData md;
    body.GetMassData(&md);
    Vec2 center = bi.comSet ? bi.comUser : vec(md.center);
    float m = b.mass();
    // Box2D gives inertia about the body's origin. Taking off mass times squared distance moves it
    // to the centre, and it then scales with the mass. For fixture mass 2, centre (1, 0) and
    // inertia 3, that leaves 1; a body mass of 10 makes it 5. Without colliders there is nothing
    // to scale, so a tenth of the mass is used.
    float inertia = md.mass > 0 ? (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass) : m * 0.1f;
    b2MassData out;
    out.mass = m;
    out.center = b2(center);
    // Back to the origin, as SetMassData() expects: 5 + 10 * 1 = 15 in the same example.
    out.I = inertia + m * glm::dot(center, center);
    body.SetMassData(&out);
  }
  bi.dirty = false;
}

void PhysicsWorld2D::Impl::unmakeJoint(HingeJoint2D& j) {
  auto& ji = j.impl();
  if (ji.joint) world.DestroyJoint(ji.joint);
  ji.joint = nullptr;
  ji.body = nullptr;
  ji.connected = nullptr;
}

// Makes, remakes or drops the joint to suit its bodies, then copies motor and limits on each step,
// since they are plain fields.
void PhysicsWorld2D::Impl::syncJoint(HingeJoint2D& j) {
  auto& ji = j.impl();
  Rigidbody2D* a = j.gameObject().getComponent<Rigidbody2D>();
  Rigidbody2D* b = j.connectedBody.get();
  auto ready = [&](Rigidbody2D* r) { return r && r->impl().registered && r->impl().world == &owner && r->impl().body; };
  if (ji.joint && (a != ji.body || b != ji.connected || !ready(a) || (b && !ready(b)))) unmakeJoint(j);
  // The reference was set but its object is gone. That is not the same as an empty one, which pins
  // the body to the world. Logged once per loss, as orphaned is cleared when the reference is good
  // again.
  if (!b && j.connectedBody.rawPointer()) {
    if (!ji.orphaned) logLine(j.gameObject().name, ": the 2D hinge's connected body is gone; the hinge holds nothing");
    ji.orphaned = true;
    return;
  }
  ji.orphaned = false;
  if (!ji.joint) {
    if (!a || a == b) {
      if (!ji.loggedNoBody) logLine(j.gameObject().name, ": 2D hinge without its own body (or joined to it) does nothing");
      ji.loggedNoBody = true;
      return;
    }
    // A body that is disabled or not yet built is no error: the hinge waits and is made in a later
    // sync.
    if (!ready(a) || (b && !ready(b))) return;
    Vec3 w = j.transform().transformPoint(Vec3(j.anchor, 0));
    b2RevoluteJointDef def;
    // The connected body is A and this one is B, because Box2D measures angle and motor speed as B
    // relative to A.
    def.bodyA = b ? b->impl().body : ground;
    def.bodyB = a->impl().body;
    // One world point gives both anchors, and the current angle difference is the reference, so
    // the joint starts without strain and reads 0 degrees.
    def.localAnchorA = def.bodyA->GetLocalPoint(b2Vec2(w.x, w.y));
    def.localAnchorB = def.bodyB->GetLocalPoint(b2Vec2(w.x, w.y));
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.collideConnected = j.enableCollision;
    ji.joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
    ji.body = a;
    ji.connected = b;
  }
  b2RevoluteJoint& r = *ji.joint;
  bool motor = j.useMotor && std::isfinite(j.motor.motorSpeed) && std::isfinite(j.motor.maxMotorTorque);
  r.EnableMotor(motor);
  if (motor) {
    r.SetMotorSpeed(j.motor.motorSpeed * kDeg2Rad);
    r.SetMaxMotorTorque(std::max(0.0f, j.motor.maxMotorTorque));
  }
  r.EnableLimit(j.useLimits);
  if (j.useLimits) {
    float lo = j.limits.min * kDeg2Rad, hi = j.limits.max * kDeg2Rad;
    // Box2D requires lower <= upper, so limits given as 90 and -90 act as -90 to 90.
    r.SetLimits(std::min(lo, hi), std::max(lo, hi));
  }
}

// The order matters. Colliders come first because they mark their owners dirty, then bodies are
// rebuilt and moved, and joints come last because they need finished b2Bodies.
void PhysicsWorld2D::Impl::sync(float dt) {
  for (Collider2D* c : colliders) checkCollider(*c);
  for (Rigidbody2D* b : bodies) {
    auto& bi = b->impl();
    // A newly added body is dirty, so past this line bi.body is set for each body on the list;
    // physicsStep() relies on that.
    if (bi.dirty) rebuildBody(*b);
    b2Body& body = *bi.body;
    const bool kinematic = b->bodyType() == RigidbodyType2D::Kinematic;
    auto place = [&](Vec2 p, float a) {
      if (!finite2(p) || !std::isfinite(a)) {
        logLine(b->gameObject().name, ": 2D body moved to a pose that is not finite; ignored");
        return;
      }
      const Vec2 move = p - vec(body.GetPosition());
      const float turn = wrapPi(a - body.GetAngle());
      // Box2D caps a step's travel (b2_maxTranslation, b2_maxRotation): a sweep past
      // the cap would stop short, so such a pose is placed instead.
      const bool sweepable = glm::length(move) <= b2_maxTranslation && std::fabs(turn) <= b2_maxRotation;
      // The speed is what covers the distance in one step: 0.1 units in 0.02 seconds makes 5 per
      // second. With dt at 0 that would divide by zero, so the body is placed.
      if (kinematic && dt > 0 && sweepable) {
        // Swept there over the step, pushing what is in the way.
        body.SetLinearVelocity(b2(move / dt));
        body.SetAngularVelocity(turn / dt);
        bi.stopAfterStep = true;
      } else {
        body.SetTransform(b2(p), a);
      }
    };
    const uint64_t v = b->transform().version();
    // writeBack() noted the version after its own changes, so a different one means the transform
    // was moved from elsewhere.
    if (v != bi.version) {
      bi.version = v;
      Vec3 p = b->transform().position();
      place(Vec2(p.x, p.y), angleOf(b->transform().rotation()));
    }
    if (bi.movePosition || bi.moveRotation) {
      // The half that was not requested keeps the body's current value. The requests are cleared
      // before place(), so one that is refused is not tried again.
      Vec2 p = bi.movePosition ? *bi.movePosition : vec(body.GetPosition());
      float a = bi.moveRotation ? *bi.moveRotation : body.GetAngle();
      bi.movePosition.reset();
      bi.moveRotation.reset();
      place(p, a);
    }
  }
  for (HingeJoint2D* j : joints) syncJoint(*j);
}

void PhysicsWorld2D::Impl::writeBack() {
  std::vector<std::pair<int, Rigidbody2D*>> order;
  for (Rigidbody2D* b : bodies) {
    if (!b->impl().body || b->bodyType() == RigidbodyType2D::Static) continue;
    int depth = 0;
    // Parents must be written before children: moving a parent carries its children along, and a
    // child written earlier would be shifted off its simulated pose.
    for (Transform* t = b->transform().parent(); t; t = t->parent()) ++depth;
    order.emplace_back(depth, b);
  }
  std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, b] : order) {
    b2Body& body = *b->impl().body;
    Transform& t = b->transform();
    // Box2D knows no z, so the object's depth is kept as it was.
    float z = t.position().z;
    t.setPositionAndRotation(Vec3(body.GetPosition().x, body.GetPosition().y, z),
                             angleAxis(body.GetAngle() * kRad2Deg, Vec3(0, 0, 1)));
  }
  // Taken after all the moves, since writing one body can change transforms below it. Without
  // this, the next sync would treat the step's own results as moves by game code.
  for (Rigidbody2D* b : bodies) b->impl().version = b->transform().version();
  for (Collider2D* c : colliders) c->impl().version = c->transform().version();
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld2D::physicsStep(float dt) {
  Impl& w = *impl_;
  // Must come before the forces: it creates the b2Bodies they act on.
  w.sync(dt);
  for (Rigidbody2D* b : w.bodies) {
    auto& bi = b->impl();
    b2Body& body = *bi.body;
    for (const Command& c : bi.commands) {
      bool impulse = c.mode == ForceMode2D::Impulse;
      switch (c.kind) {
        case Command::Kind::Force:
          if (impulse)
            body.ApplyLinearImpulseToCenter(b2(c.value), true);
          else
            body.ApplyForceToCenter(b2(c.value), true);
          break;
        case Command::Kind::ForceAt:
          if (impulse)
            body.ApplyLinearImpulse(b2(c.value), b2(c.point), true);
          else
            body.ApplyForce(b2(c.value), b2(c.point), true);
          break;
        case Command::Kind::Torque:
          if (impulse)
            body.ApplyAngularImpulse(c.torque, true);
          else
            body.ApplyTorque(c.torque, true);
          break;
      }
    }
    // A command counts for one step; a lasting push has to be added again before each one.
    bi.commands.clear();
    // Taken before the solver changes it, so contact calls report the speed of approach and not
    // the speed after the bounce.
    bi.contactVelocity = vec(body.GetLinearVelocity());
  }

  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* b : w.bodies) {
    auto& bi = b->impl();
    if (bi.stopAfterStep) {
      // The sweep has arrived. Its speed is kept for the contact calls, then cleared, or the body
      // would drift on in the next step.
      bi.contactVelocity = vec(bi.body->GetLinearVelocity());
      bi.body->SetLinearVelocity(b2Vec2(0, 0));
      bi.body->SetAngularVelocity(0);
      bi.stopAfterStep = false;
    }
  }
  w.writeBack();

  struct Touch {
    uint64_t a, b;
    Collider2D* ca;
    Collider2D* cb;
    std::vector<ContactPoint2D> points;  // as side a sees them
    bool trigger;
  };
  std::vector<Touch> touches;
  for (b2Contact* c = w.world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Collider2D* fa = colliderOf(c->GetFixtureA());
    Collider2D* fb = colliderOf(c->GetFixtureB());
    if (!fa || !fb || fa == fb) continue;
    // ContactPairs wants the lower id as a, while Box2D's order is its own: ids 7 and 3 are
    // swapped to 3 and 7.
    bool flip = fb->instanceId() < fa->instanceId();
    Touch t{flip ? fb->instanceId() : fa->instanceId(), flip ? fa->instanceId() : fb->instanceId(), flip ? fb : fa,
            flip ? fa : fb, {}, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()};
    if (!t.trigger) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      Vec2 towardA = -vec(wm.normal);  // Box2D's normal points from A to B
      for (int i = 0; i < c->GetManifold()->pointCount; ++i)
        t.points.push_back({vec(wm.points[i]), flip ? -towardA : towardA});
    }
    touches.push_back(std::move(t));
  }
  // step() walks this list and the previous one side by side and needs both sorted by (a, b).
  std::stable_sort(touches.begin(), touches.end(),
                   [](const Touch& x, const Touch& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });

  std::vector<Contacts::Touching> now;
  // Each touch is its own contact data, so first is its index and count is 1.
  for (size_t i = 0; i < touches.size(); ++i) now.push_back({touches[i].ca, touches[i].cb, touches[i].trigger, i, 1});
  const std::vector<Contacts::Event> events = w.contacts.step(now);

  // One object refilled for each side; a handler gets it by reference and must copy what it wants
  // to keep.
  Collision2D col;
  auto side = [&](const Contacts::Event& e, int s, Collider2D& self, Collider2D& other,
                  const std::vector<Ref<Component>>& receivers) {
    Rigidbody2D* selfBody = self.impl().owner;
    Rigidbody2D* otherBody = other.impl().owner;
    col.collider = &other;
    col.otherCollider = &self;
    col.gameObject = &other.gameObject();
    col.rigidbody = otherBody;
    // With this body at (3, 0) and the other at (1, 0) the result is (2, 0); a collider without a
    // body counts as standing still.
    col.relativeVelocity = (selfBody ? selfBody->impl().contactVelocity : Vec2(0)) -
                           (otherBody ? otherBody->impl().contactVelocity : Vec2(0));
    col.contacts.clear();
    for (size_t k = e.first; k < e.first + e.count; ++k)
      for (ContactPoint2D p : touches[k].points) {
        // The points were stored as side a sees them, so side b gets the opposite normal.
        if (s == 1) p.normal = -p.normal;
        col.contacts.push_back(p);
      }
    for (auto& r : receivers) {
      Component* c = r.get();
      Collider2D* o = s == 0 ? e.b.get() : e.a.get();
      // Tested again for each receiver, because an earlier handler may have destroyed or disabled
      // this one or the other collider.
      if (!c || !o || !receives(*c)) continue;
      auto* h = dynamic_cast<Contact2DHandler*>(c);
      switch (e.phase) {
        case Phase::Enter:
          if (e.trigger)
            safeCall("onTriggerEnter2D", c, [&] { h->onTriggerEnter2D(*o); });
          else
            safeCall("onCollisionEnter2D", c, [&] { h->onCollisionEnter2D(col); });
          break;
        case Phase::Stay:
          if (e.trigger)
            safeCall("onTriggerStay2D", c, [&] { h->onTriggerStay2D(*o); });
          else
            safeCall("onCollisionStay2D", c, [&] { h->onCollisionStay2D(col); });
          break;
        case Phase::Exit:
          if (e.trigger)
            safeCall("onTriggerExit2D", c, [&] { h->onTriggerExit2D(*o); });
          else
            safeCall("onCollisionExit2D", c, [&] { h->onCollisionExit2D(col); });
          break;
      }
    }
  };
  world_shared::forEachSide<Collider2D>(events, isHandler, side);
}

// --- public API -----------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

Vec2 PhysicsWorld2D::gravity() const { return vec(impl_->world.GetGravity()); }

void PhysicsWorld2D::setGravity(Vec2 g) {
  if (!finite2(g)) {
    logLine("2D physics: gravity not finite; ignored");
    return;
  }
  impl_->world.SetGravity(b2(g));
}

// The b2Body is built in the next sync. The new epoch lets colliders on or below this object find
// it.
void PhysicsWorld2D::addBody(Rigidbody2D& b) {
  if (!world_shared::enlist(b, this, impl_->bodies)) return;
  b.impl().dirty = true;
  ++impl_->epoch;
}

void PhysicsWorld2D::removeBody(Rigidbody2D& b) {
  auto& bi = b.impl();
  if (bi.world != this) return;
  impl_->destroyBody(b);
  bi.registered = false;
  std::erase(impl_->bodies, &b);
  // Its colliders lose their owner and are searched again at the next step; they join a body
  // further up or become static.
  for (Collider2D* c : impl_->colliders)
    if (c->impl().owner == &b) {
      c->impl().owner = nullptr;
      c->impl().ownerEpoch = 0;
      c->impl().dirty = true;
    }
  ++impl_->epoch;
}

// Only marks the body, so several setters called between two steps cost one rebuild.
void PhysicsWorld2D::bodyChanged(Rigidbody2D& b) {
  if (b.impl().world == this) b.impl().dirty = true;
}

void PhysicsWorld2D::addCollider(Collider2D& c) {
  if (!world_shared::enlist(c, this, impl_->colliders)) return;
  c.impl().ownerEpoch = 0;
  c.impl().dirty = true;
  // Disabled and enabled again before a step, a collider keeps its old pairs and goes on with stay
  // calls instead of entering again.
  impl_->contacts.unsilence(c.instanceId());
}

// Takes the collider out of the simulation but leaves ci.world set, so that onDestroy() and the
// destructor still reach this world. The pairs stay listed until the next step, which lets
// colliderDestroyed() find them if it follows at once.
void PhysicsWorld2D::colliderDisabled(Collider2D& c) {
  auto& ci = c.impl();
  if (ci.world != this || !ci.registered) return;
  impl_->destroyFixture(c);
  if (ci.staticBody) impl_->world.DestroyBody(ci.staticBody);
  ci.staticBody = nullptr;
  if (ci.owner) ci.owner->impl().dirty = true;
  ci.owner = nullptr;
  ci.ownerEpoch = 0;
  ci.registered = false;
  ci.dirty = true;
  std::erase(impl_->colliders, &c);
  impl_->contacts.silence(c.instanceId());
}

// Sends the exit calls now, because the next step could not: it skips pairs with a side that is
// gone. Only the other collider's receivers are called, with no contact points and zero relative
// velocity.
void PhysicsWorld2D::colliderDestroyed(Collider2D& c) {
  std::vector<Ref<Component>> receivers;
  impl_->contacts.endPairsOf(c.instanceId(), scene_.tearingDown(), [&](Collider2D& other, bool trigger) {
    world_shared::receiversOf(other, receivers, isHandler);
    Collision2D col;
    col.collider = &c;
    col.otherCollider = &other;
    col.gameObject = &c.gameObject();
    // Looked up in the hierarchy, since impl().owner may already have been cleared by disabling.
    col.rigidbody = c.attachedRigidbody();
    for (auto& r : receivers) {
      Component* rc = r.get();
      if (!rc || !receives(*rc)) continue;
      auto* h = dynamic_cast<Contact2DHandler*>(rc);
      if (trigger)
        safeCall("onTriggerExit2D", rc, [&] { h->onTriggerExit2D(c); });
      else
        safeCall("onCollisionExit2D", rc, [&] { h->onCollisionExit2D(col); });
    }
  });
}

// Called from the collider's destructor, so no handler may run: the pairs are dropped without
// calls, and no pointer to the collider may stay behind in the list or in a fixture.
void PhysicsWorld2D::removeCollider(Collider2D& c) {
  auto& ci = c.impl();
  if (ci.world != this) return;
  impl_->destroyFixture(c);
  if (ci.staticBody) impl_->world.DestroyBody(ci.staticBody);
  ci.staticBody = nullptr;
  if (ci.owner) ci.owner->impl().dirty = true;
  std::erase(impl_->colliders, &c);
  impl_->contacts.forget(c.instanceId());
  ci.registered = false;
  ci.world = nullptr;
  ci.owner = nullptr;
}

// Only lists the hinge; syncJoint() makes the joint once the bodies exist.
void PhysicsWorld2D::addJoint(HingeJoint2D& j) { world_shared::enlist(j, this, impl_->joints); }

void PhysicsWorld2D::removeJoint(HingeJoint2D& j) {
  auto& ji = j.impl();
  if (ji.world != this) return;
  impl_->unmakeJoint(j);
  ji.registered = false;
  std::erase(impl_->joints, &j);
}

}  // namespace pg
