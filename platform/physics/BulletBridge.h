#pragma once
// Private to platform/physics: the Bullet objects behind the public classes.
// No header outside this folder may include it.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RowSolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldShared.h"

namespace pg {
namespace phys {

inline btVector3 bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform bt(Vec3 p, const Quat& q) { return btTransform(bt(q), bt(p)); }
inline Vec3 vec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

inline bool finite(float f) { return std::isfinite(f); }
inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline bool nearlyEqual(Vec3 a, Vec3 b, float eps = 1e-6f) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
inline bool nearlyEqual(const Quat& a, const Quat& b, float eps = 1e-6f) {
  return std::fabs(glm::dot(a, b)) >= 1.0f - eps;
}

// The material a collider's contacts use: its own, else the default.
inline const PhysicMaterial& materialOf(const Collider* c) {
  static const PhysicMaterial kDefault;
  return (c && c->material) ? *c->material : kDefault;
}

enum class ObjectKind : uint8_t { Body, Static, Trigger };

// The user pointer of every collision object a world owns.
struct ObjectTag {
  ObjectKind kind = ObjectKind::Static;
  Rigidbody* body = nullptr;     // Body: the body; Trigger: the body it follows, if any
  Collider* collider = nullptr;  // Static and Trigger: the collider
  uint32_t layers = 0;           // layers of the colliders inside
  uint32_t collidesWith = 0;     // union of the collision-matrix rows of those layers
  bool dynamic = false;          // a body that is not kinematic
  bool moving = false;           // a body, or a trigger following one
};

inline const ObjectTag* tagOf(const btCollisionObject* o) {
  return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

// A spring-damper drive as soft constraint rows (the implicit ERP/CFM form):
// for stiffness k, damping c and step h each row asks for the relative speed
// (k*error + c*targetSpeed) / (h*k + c) with constraint force mixing
// m / (h*(h*k + c)), m being the row's effective mass. That is the implicit
// Euler step of the spring, so any stiffness settles instead of overshooting;
// it is solved together with contacts and limits. Springs so soft that the
// mixing would stall Bullet's iteration are applied as their plain force.
// An angular row asks for a turn of at most a set angle per step.
class DriveConstraint : public btTypedConstraint {
 public:
  struct Axis {
    float spring = 0, damper = 0, maxForce = kInfinity;
    bool on = false;  // the axis is not locked by the limits and the drive does something
  };

  // body: the joint's body (A); other: the connected body or the fixed body.
  DriveConstraint(btRigidBody& body, btRigidBody& other);

  // Joint frames in the two bodies' centre-of-mass frames.
  btTransform frameA, frameB;
  // Relative rotation of frame A in frame B that the angular rows drive to, and
  // the relative angular velocity (frame A axes) they ask for.
  btQuaternion goalRotation{0, 0, 0, 1};
  btVector3 goalAngularVelocity{0, 0, 0};
  bool slerp = false;
  Axis twist, swingY, swingZ;  // slerp mode: the three rows of the whole rotation
  // Position of frame A's origin in frame B that the linear rows drive to, and its velocity.
  btVector3 goalPosition{0, 0, 0};
  btVector3 goalVelocity{0, 0, 0};
  std::array<Axis, 3> linear;

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  void row(btConstraintInfo2* info, int& r, const btVector3& linearAxis, const btVector3& angularA,
           const btVector3& angularB, float error, float targetSpeed, const Axis& axis, float invMass,
           float rowSpeed);
};

// A joint's limits: Bullet's 6-DoF constraint, with the connected side (or
// the world) as A and the joint's body as B. Its rows for locked and ranged
// axes without motors or springs are written directly from what getInfo1
// measured, the same values in the same order as Bullet's generic set-up,
// which copies every axis into a motor description and tests each case on
// the way; anything else is Bullet's.
class LimitConstraint : public btGeneric6DofSpring2Constraint {
 public:
  // body: the joint's body; connected: the connected body, or none for the world.
  LimitConstraint(btRigidBody& body, btRigidBody* connected);

  void getInfo2(btConstraintInfo2* info) override;

 private:
  bool plain() const;
  void writePlainRows(btConstraintInfo2* info);
};

// The world's solver, whose joint rows are set up as Bullet's own set-up does
// them, to the bit, with what is the same for all of a joint's rows (the
// bodies' inertia, velocities and this step's force impulses) read once per
// joint, each row's turn per impulse worked out once, and the products done
// four lanes at a time (JointSetup.cpp).
class JointSolver : public Solver {
 protected:
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;

 private:
  void convertRows(btSolverConstraint* rows, btTypedConstraint& constraint, int count, int bodyA, int bodyB,
                   const btContactSolverInfo& info);
};

// Joints are solved for this many iterations more than contacts, so they have
// the last word: a limb squeezed between two bodies ends the step still on its
// joint instead of where the contacts pushed it.
inline constexpr int kJointExtraIterations = 2;

// The dynamics world with one hook: just before the solver runs, material
// values are refreshed on every contact and drag and the spin cap are applied
// to the velocities the solve starts from.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                PhysicsWorld::Impl& owner)
      : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  void solveIslands(btContactSolverInfo& info);  // Bullet's island solve (IslandSolve.cpp)
  PhysicsWorld::Impl& owner_;
};

// Bullet's dispatcher, except that a trigger meeting a convex shape is only
// tested for touching (see TriggerOverlap.cpp).
class Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

// Pairs of the broadphase: layers, triggers and which kinds of object meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct CommandForce {
  enum class Kind { Force, Torque, ForceAtPoint };
  Kind kind;
  Vec3 value;
  Vec3 point;
  ForceMode mode;
};

}  // namespace phys

struct Collider::Impl {
  PhysicsWorld* world = nullptr;  // the world it belongs to (cleared when that world goes)
  bool registered = false;        // enabled and in the world's list
  // The shape as built, in the collider's space with the object's scale applied.
  std::unique_ptr<btCollisionShape> shape;
  ColliderShape builtShape;
  Vec3 builtScale{1, 1, 1};
  Vec3 builtCenter{0, 0, 0};
  bool builtTrigger = false;
  int builtLayer = 0;
  bool shapeValid = false;
  Vec3 localCentroid{0, 0, 0};  // of the shape, in its own frame
  float volume = 0;
  // The body it belongs to, resolved when bodies come and go or its parent changes.
  Rigidbody* owner = nullptr;
  uint64_t ownerEpoch = 0;
  Transform* ownerParent = nullptr;
  // Static scenery and triggers have their own collision object.
  std::unique_ptr<btCollisionObject> object;
  phys::ObjectTag tag;
  bool objectInWorld = false;
  bool objectDirty = true;
  uint64_t version = ~0ull;
  // Pose of the shape relative to the owner's object frame (unscaled).
  Vec3 relPos{0, 0, 0};
  Quat relRot{1, 0, 0, 0};
  // Pose of the shape in the world.
  Vec3 worldPos{0, 0, 0};
  Quat worldRot{1, 0, 0, 0};
};

struct Rigidbody::Impl {
  PhysicsWorld* world = nullptr;
  bool registered = false;
  std::unique_ptr<btRigidBody> body;  // kept while registered, so joints keep pointing at it
  std::unique_ptr<btCompoundShape> compound;
  std::vector<Collider*> children;  // compound child index -> collider
  phys::ObjectTag tag;
  bool inWorld = false;
  bool dirty = true;
  bool comSet = false;
  Vec3 comUser{0, 0, 0};
  Vec3 com{0, 0, 0};  // in the object's unscaled frame
  uint64_t comRevision = 0;
  Vec3 inertiaUnit{1.0f / 6, 1.0f / 6, 1.0f / 6};  // per kilogram
  uint64_t version = ~0ull;
  std::vector<phys::CommandForce> commands;
  std::optional<Vec3> movePosition;
  std::optional<Quat> moveRotation;
  // Motion kept while there is no Bullet body.
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};
  Vec3 contactVelocity{0, 0, 0};  // linear velocity before the step, for contact reports
  bool teleport = false;          // the next pose push places the body even when kinematic

  Vec3 objectPosition() const;  // from the Bullet body
  Quat objectRotation() const;
};

namespace phys {
// What a joint's limits and drives are built from: everything the scene sets
// but the drive's targets, which move every step.
struct JointSettings {
  Joint::Kind kind = Joint::Kind::Fixed;
  bool useLimits = false, useMotor = false, useSpring = false;
  JointLimits limits;
  JointMotor motor;
  JointSpring spring;
  std::array<SoftJointLimit, 5> softLimits{};
  std::array<JointMotion, 6> motions{};
  std::array<JointDrive, 6> drives{};
  RotationDriveMode mode = RotationDriveMode::XYAndZ;
  bool operator==(const JointSettings&) const = default;

  static JointSettings of(const Joint& j) {
    JointSettings s;
    s.kind = j.kind();
    switch (j.kind()) {
      case Joint::Kind::Fixed: break;
      case Joint::Kind::Hinge: {
        auto& h = static_cast<const HingeJoint&>(j);
        s.useLimits = h.useLimits;
        s.useMotor = h.useMotor;
        s.useSpring = h.useSpring;
        s.limits = h.limits;
        s.motor = h.motor;
        s.spring = h.spring;
        break;
      }
      case Joint::Kind::Character: {
        auto& c = static_cast<const CharacterJoint&>(j);
        s.softLimits = {c.lowTwistLimit, c.highTwistLimit, c.swing1Limit, c.swing2Limit, SoftJointLimit{}};
        break;
      }
      case Joint::Kind::Configurable: {
        auto& c = static_cast<const ConfigurableJoint&>(j);
        s.softLimits = {c.linearLimit, c.lowAngularXLimit, c.highAngularXLimit, c.angularYLimit, c.angularZLimit};
        s.motions = {c.xMotion, c.yMotion, c.zMotion, c.angularXMotion, c.angularYMotion, c.angularZMotion};
        s.drives = {c.xDrive, c.yDrive, c.zDrive, c.angularXDrive, c.angularYZDrive, c.slerpDrive};
        s.mode = c.rotationDriveMode;
        break;
      }
    }
    return s;
  }
};
}  // namespace phys

struct Joint::Impl {
  PhysicsWorld* world = nullptr;
  bool registered = false;
  std::unique_ptr<phys::LimitConstraint> limits;
  std::unique_ptr<phys::DriveConstraint> drive;
  btJointFeedback limitsFeedback{};
  btJointFeedback driveFeedback{};
  bool made = false;
  bool inWorld = false;
  bool broken = false;
  bool orphaned = false;   // its connected body went away: it holds nothing from then on
  bool loggedNoBody = false;
  Rigidbody* body = nullptr;
  Rigidbody* connected = nullptr;
  Ref<Rigidbody> connectedRef;
  // The object's own first rigid body: components are only appended, so it stays the
  // first until it goes, and is looked up again only then.
  Ref<Rigidbody> ownBody;
  // Frames in the two objects' unscaled frames (the world for no connected body).
  Quat frameRotA{1, 0, 0, 0}, frameRotB{1, 0, 0, 0};
  Vec3 anchorA{0, 0, 0}, anchorB{0, 0, 0};
  uint64_t comRevisionA = 0, comRevisionB = 0;
  Vec3 lastForce{0, 0, 0}, lastTorque{0, 0, 0};
  float widestGap = 0;
  phys::JointSettings settings;  // as last applied
  bool configured = false;
  int solverIterations = -1;  // as last written to the constraints
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  phys::Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  phys::JointSolver solver;
  phys::PairFilter filter;
  phys::DynamicsWorld world;
  bool aabbsStale = false;
  // Set by anything that adds, removes or changes a body or collider; with
  // Transform::watchedWrites() at the last sync, it tells a query whether to sync.
  bool queryStale = true;
  uint64_t inStepAtWrites = 0;

  std::array<uint32_t, 32> matrix{};
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<Joint*> joints;
  uint64_t epoch = 1;
  // The bodies, parents before children, as of `epoch` and the hierarchy at
  // Transform::reparentings(); the write-back's order.
  std::vector<Rigidbody*> writeOrder;
  uint64_t writeOrderEpoch = 0, writeOrderParents = ~uint64_t{0};
  bool refilter = false;
  world_shared::ContactPairs<Collider> contacts;

  uint32_t collidesWith(uint32_t layers) const;
  // Brings Bullet's objects up to date with the scene (joints too, unless a query asks).
  void sync(bool withJoints);
  void prepareQuery();
  void resolveOwner(Collider& c);
  void checkCollider(Collider& c);
  void buildShape(Collider& c);
  void rebuildBody(Rigidbody& b);
  void addBodyToWorld(Rigidbody& b);
  void removeBodyFromWorld(Rigidbody& b);
  void releaseBody(Rigidbody& b);
  void syncBodyPose(Rigidbody& b);
  void placeColliderObject(Collider& c);
  void removeColliderObject(Collider& c);
  void syncJoint(Joint& j);
  void makeJoint(Joint& j);
  void setJointIterations(Joint& j);
  void applyJointSettings(Joint& j);
  static void setDriveGoals(const ConfigurableJoint& c, phys::DriveConstraint& drive);
  void unmakeJoint(Joint& j);
  void configureJoint(Joint& j);
  void updateJointFrames(Joint& j);
  void applyCommands(Rigidbody& b, float dt);
  void writeBack();
  void checkBreaks(std::vector<std::pair<Ref<Joint>, float>>& broken);
  void refreshMaterials();
  void dampAndCap(float dt);
  Collider* colliderAt(const btCollisionObject* o, int childIndex) const;
  void detachAll();
};

}  // namespace pg
