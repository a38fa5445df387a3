/*
 * Drives rigidbodies through small built scenes and compares their poses, speeds and moments with
 * values worked out by hand. Each test builds its scene in a lambda that hands body pointers back
 * to the test, advances the game, then reads the result. Frames run at 60 Hz and physics steps
 * every 0.02 s, so the two do not line up; tests that need an exact number of steps use the steps
 * helper instead of counting frames. Forces and move calls wait for the next physics step, which
 * is why time is advanced between a push and its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// Steps the engine by whole physics steps (three frames are two steps at 60 Hz).
void steps(TestGame& game, int n) {
  for (int i = 0; i < n; ++i) {
    // The step number is the fixed time divided by 0.02, rounded because the quotient may fall
    // just short of a whole number. A frame of about 0.0167 s is shorter than a step, so running
    // single frames until the number changes stops after exactly one step.
    int64_t before = static_cast<int64_t>(std::llround(game.time().fixedTime() / 0.02));
    while (static_cast<int64_t>(std::llround(game.time().fixedTime() / 0.02)) == before) game.frames(1);
  }
}

}  // namespace

TEST(PhysicsBodies, BoxDroppedOnFloorComesToRestOnIt) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Drop", [&](pg::Scene& s) {
    floorBox(s);
    rb = box(s, "Box", {0, 3, 0});
    // The turn about y gives the later check something to lose: a landing that twisted the box
    // would move it away from 30 degrees.
    rb->transform().setEulerAngles({0, 30, 0});
  });
  // This is early enough for the box to be still in the air, so the fall itself is seen before the
  // resting pose is checked.
  game.scaledSeconds(0.3);
  EXPECT_LT(rb->transform().position().y, 3.0f) << "the box falls";
  EXPECT_LT(rb->velocity().y, -1.0f);
  game.scaledSeconds(3);
  pg::Vec3 p = rb->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "resting on the floor's top, half its height up";
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_LT(glm::length(rb->velocity()), 0.02f);
  EXPECT_NEAR(pg::eulerAngles(rb->transform().rotation()).y, 30.0f, 0.5f) << "a flat landing does not turn it";
  EXPECT_EQ(rb->position(), rb->transform().position()) << "body and transform agree after a step";
}

TEST(PhysicsBodies, BouncySphereReboundsNearItsDropHeight) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Bounce", [&](pg::Scene& s) {
    floorBox(s);
    rb = ball(s, "Ball", {0, 3.5f, 0});
    auto bouncy = pg::PhysicMaterial::make(0.6f, 0.6f, 1.0f);
    // Maximum takes the larger bounciness of the touching pair, so the floor, which sets no
    // material, cannot pull the ball's 1.0 down.
    bouncy->bounceCombine = pg::PhysicMaterialCombine::Maximum;
    rb->gameObject().getComponent<pg::SphereCollider>()->material = bouncy;
    rb->setAngularDrag(0);
  });
  // Fall (about 0.7 s), bounce, and watch the top of the rebound.
  float lowest = 10, reboundTop = 0;
  bool bounced = false;
  for (int f = 0; f < 150; ++f) {
    game.frames(1);
    float y = rb->transform().position().y;
    lowest = std::min(lowest, y);
    // Upward speed marks the rebound. Heights count towards its top only from then on; otherwise
    // the starting height of 3.5 would pass for a perfect bounce.
    if (rb->velocity().y > 0.5f) bounced = true;
    if (bounced) reboundTop = std::max(reboundTop, y);
  }
  EXPECT_TRUE(bounced);
  EXPECT_LT(lowest, 0.6f);
  // The centre falls from 3.5 to 0.5, a drop of 3 m. Getting 90 percent back means a top above 0.5
  // + 2.7 = 3.2.
  EXPECT_GT(reboundTop, 0.5f + 0.9f * 3.0f) << "bounciness 1 gives back nearly the whole drop";
  EXPECT_LT(reboundTop, 3.5f + 0.1f) << "and never more than it fell";

  // The same ball with no bounciness stays down.
  TestGame dull(bareOptions());
  pg::Rigidbody* dead = nullptr;
  dull.loadBuilt("Dull", [&](pg::Scene& s) {
    floorBox(s);
    dead = ball(s, "Ball", {0, 3.5f, 0});
  });
  float top = 0;
  for (int f = 0; f < 150; ++f) {
    dull.frames(1);
    // The first second is skipped because the ball is still falling from 3.5 then. After that, a
    // height of 0.7 or more would be a bounce, as the ball rests at 0.5.
    if (f > 60) top = std::max(top, dead->transform().position().y);
  }
  EXPECT_LT(top, 0.7f);
}

TEST(PhysicsBodies, KinematicBodiesIgnoreGravityAndPushWhatTheyMoveInto) {
  TestGame game(bareOptions());
  pg::Rigidbody *platform = nullptr, *crate = nullptr, *pushed = nullptr, *mover = nullptr;
  game.loadBuilt("Kinematic", [&](pg::Scene& s) {
    floorBox(s);
    platform = box(s, "Platform", {0, 4, 0}, {4, 0.5f, 4});
    platform->setKinematic(true);
    crate = box(s, "Crate", {0, 5, 0});
    pushed = box(s, "Pushed", {5, 0.5f, 0});
    mover = box(s, "Mover", {3, 0.5f, 0});
    mover->setKinematic(true);
  });
  game.scaledSeconds(2);
  EXPECT_NEAR(platform->transform().position().y, 4.0f, 1e-6f) << "a kinematic body does not fall";
  // The platform is 0.5 thick and centred at 4, so its top is at 4.25, and the crate's centre sits
  // half a metre above that.
  EXPECT_NEAR(crate->transform().position().y, 4.25f + 0.5f, 0.03f) << "and holds what lands on it";

  // A kinematic body moved by writes to its transform sweeps: what it meets is pushed away.
  for (int f = 0; f < 60; ++f) {
    // Sixty moves of 0.05 take the mover from x = 3 to x = 6. Its front face ends at 6.5, so the
    // pushed box, half a metre deep to its centre, must end near 7 or beyond.
    pg::Vec3 p = mover->transform().position();
    mover->transform().setPosition(p + pg::Vec3(0.05f, 0, 0));
    game.frames(1);
  }
  EXPECT_NEAR(mover->transform().position().x, 6.0f, 1e-4f) << "the mover goes exactly where it is put";
  EXPECT_GT(pushed->transform().position().x, 6.9f) << "the box in its way is pushed ahead of it";
  // The tolerance is wide because frames and steps differ in length: a single 0.05 m move seen
  // over one 0.02 s step reads as 2.5 m/s, not 3.
  EXPECT_NEAR(mover->velocity().x, 0.05f * 60, 0.6f) << "a swept kinematic body has the speed of its moves";

  // Switching kinematic on and off drops the motion.
  pushed->setVelocity({3, 0, 0});
  // No step runs between the two switches, so it is the switching itself that must clear the
  // velocity, not contact or drag.
  pushed->setKinematic(true);
  pushed->setKinematic(false);
  EXPECT_EQ(pushed->velocity(), pg::Vec3(0));
}

TEST(PhysicsBodies, FrozenAxesHoldUnderForcesAndContacts) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Frozen", [&](pg::Scene& s) {
    floorBox(s);
    rb = box(s, "Slider", {0, 2, 0});
    rb->setConstraints(pg::RigidbodyConstraints::FreezePositionX | pg::RigidbodyConstraints::FreezeRotation);
  });
  for (int f = 0; f < 120; ++f) {
    // The strongest push is along the frozen x axis, so a leak would show clearly. The forces are
    // added again each frame because one call does not last beyond a step.
    rb->addForce({50, 0, 8});
    rb->addTorque({10, 30, -5});
    game.frames(1);
  }
  pg::Vec3 p = rb->transform().position();
  EXPECT_EQ(p.x, 0.0f) << "x is frozen";
  EXPECT_GT(p.z, 1.0f) << "z is free";
  EXPECT_NEAR(p.y, 0.5f, 0.03f) << "y falls to the floor";
  EXPECT_NEAR(pg::angleBetween(rb->transform().rotation(), pg::identityQuat()), 0.0f, 1e-3f);
  rb->setVelocity({4, 0, 0});
  EXPECT_EQ(rb->velocity().x, 0.0f) << "a velocity written on a frozen axis does not take";
}

TEST(PhysicsBodies, ForceModesActAtTheNextStepWithTheirOwnScaling) {
  struct Case {
    pg::ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, input 10
  };
  // The inputs are chosen so that the four results differ: 0.1 for Force, 0.2 for Acceleration, 5
  // for Impulse and 10 for VelocityChange. Two modes mixed up cannot both pass.
  const Case cases[] = {
      {pg::ForceMode::Force, 10.0f / 2 * 0.02f},
      {pg::ForceMode::Acceleration, 10.0f * 0.02f},
      {pg::ForceMode::Impulse, 10.0f / 2},
      {pg::ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    // Each mode gets a new game, so no speed is left over from the one before.
    TestGame game(bareOptions());
    pg::Rigidbody *linear = nullptr, *spinning = nullptr;
    game.loadBuilt("Modes", [&](pg::Scene& s) {
      linear = ball(s, "Linear", {0, 10, 0}, 0.5f, 2);
      spinning = ball(s, "Spinning", {5, 10, 0}, 0.5f, 2);
      linear->setUseGravity(false);
      spinning->setUseGravity(false);
      spinning->setAngularDrag(0);
      // The impulse case reaches 50 radians per second, which the default cap of 7 would cut off.
      spinning->setMaxAngularVelocity(1000);
    });
    game.frames(2);
    linear->addForce({10, 0, 0}, c.mode);
    spinning->addTorque({0, 10, 0}, c.mode);
    EXPECT_EQ(linear->velocity(), pg::Vec3(0)) << "queued, not applied yet";
    EXPECT_EQ(spinning->angularVelocity(), pg::Vec3(0));
    steps(game, 1);
    EXPECT_NEAR(linear->velocity().x, c.expectedSpeed, 1e-4f * std::max(1.0f, c.expectedSpeed))
        << static_cast<int>(c.mode);
    // Torque: a solid sphere has inertia 0.4 m r^2 = 0.2; the modes that ignore mass ignore inertia too.
    float inertia = 0.4f * 2 * 0.25f;
    // With an inertia of 0.2, Force gives 10 / 0.2 * 0.02 = 1 and Impulse gives 50, while
    // Acceleration gives 0.2 and VelocityChange gives 10.
    float expectedSpin = c.mode == pg::ForceMode::Force            ? 10 / inertia * 0.02f
                         : c.mode == pg::ForceMode::Impulse        ? 10 / inertia
                         : c.mode == pg::ForceMode::Acceleration   ? 10 * 0.02f
                                                                   : 10.0f;
    EXPECT_NEAR(spinning->angularVelocity().y, expectedSpin, 1e-3f * std::max(1.0f, expectedSpin))
        << static_cast<int>(c.mode);
    // A second step with no new call must add nothing; a force that stayed queued would double the
    // speed.
    steps(game, 1);
    EXPECT_NEAR(linear->velocity().x, c.expectedSpeed, 1e-4f * std::max(1.0f, c.expectedSpeed))
        << "a force acts for one step only";
  }
}

TEST(PhysicsBodies, ForceAtPositionSpinsAndExplosionPushesAwayWithFalloff) {
  TestGame game(bareOptions());
  pg::Rigidbody *a = nullptr, *b = nullptr, *near = nullptr, *far = nullptr, *outside = nullptr;
  game.loadBuilt("Forces", [&](pg::Scene& s) {
    a = box(s, "Centred", {0, 10, 0});
    b = box(s, "OffCentre", {5, 10, 0});
    near = box(s, "Near", {-10, 10, 1});
    far = box(s, "Far", {-10, 10, 3});
    outside = box(s, "Outside", {-10, 10, 6});
    for (auto* r : {a, b, near, far, outside}) r->setUseGravity(false);
  });
  game.frames(2);
  a->addForceAtPosition({0, 0, 10}, a->worldCenterOfMass(), pg::ForceMode::Impulse);
  // An arm of 0.5 along x and a push of 10 along z make a torque of -5 about y, hence the negative
  // spin expected below.
  b->addForceAtPosition({0, 0, 10}, b->worldCenterOfMass() + pg::Vec3(0.5f, 0, 0), pg::ForceMode::Impulse);
  for (auto* r : {near, far, outside}) r->addExplosionForce(10, {-10, 10, 0}, 5, 0, pg::ForceMode::Impulse);
  steps(game, 1);
  EXPECT_NEAR(a->velocity().z, 10.0f, 1e-4f);
  EXPECT_LT(glm::length(a->angularVelocity()), 1e-5f) << "a push through the centre of mass does not spin";
  EXPECT_NEAR(b->velocity().z, 10.0f, 1e-4f);
  EXPECT_LT(b->angularVelocity().y, -1.0f) << "a push off the centre turns the body";
  // The push fades in a straight line with the distance to the body's centre: at 1 m of 5 it keeps
  // 0.8 of 10, and at 3 m it keeps 0.4.
  EXPECT_NEAR(near->velocity().z, 10.0f * (1 - 1.0f / 5), 1e-3f);
  EXPECT_NEAR(far->velocity().z, 10.0f * (1 - 3.0f / 5), 1e-3f);
  EXPECT_EQ(outside->velocity(), pg::Vec3(0)) << "beyond the radius nothing happens";
}

TEST(PhysicsBodies, TransformWritesTeleportDynamicBodiesAndNestedPosesFollowParents) {
  TestGame game(bareOptions());
  pg::Rigidbody *rb = nullptr, *child = nullptr;
  pg::GameObject* holder = nullptr;
  game.loadBuilt("Teleport", [&](pg::Scene& s) {
    rb = box(s, "Flyer", {0, 10, 0});
    rb->setUseGravity(false);
    holder = s.create("Holder");
    holder->transform().setPosition({20, 0, 0});
    auto* part = s.create("Part", holder);
    part->transform().setLocalPosition({0, 5, 0});
    part->addComponent<pg::SphereCollider>();
    child = part->addComponent<pg::Rigidbody>();
    child->setUseGravity(false);
  });
  game.frames(2);
  // The velocity is set before the teleport so that the test can show it survives. One step at 1
  // m/s then adds 0.02 to the new x of 100.
  rb->setVelocity({1, 0, 0});
  rb->transform().setPosition({100, 10, 0});
  steps(game, 1);
  EXPECT_NEAR(rb->transform().position().x, 100.02f, 1e-4f) << "moved there, then one step at its speed";
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";

  // Moving the parent object of a body moves the body with it.
  holder->transform().setPosition({30, 0, 0});
  // Only the holder's transform was written, so the step has to notice that the body's world pose
  // changed through its parent.
  steps(game, 1);
  EXPECT_NEAR(child->position().x, 30.0f, 1e-4f);
  EXPECT_NEAR(child->transform().localPosition().y, 5.0f, 1e-4f) << "written back under its parent";
}

// Nested moving bodies are written back parents first, also after the
// hierarchy turned around: each object ends where its body is.
TEST(PhysicsBodies, NestedBodiesEndWhereTheirBodiesAreAfterTheHierarchyChanges) {
  TestGame game(bareOptions());
  pg::Rigidbody *a = nullptr, *b = nullptr;
  game.loadBuilt("Nested", [&](pg::Scene& s) {
    a = ball(s, "A", {0, 10, 0});
    b = ball(s, "B", {5, 10, 0});
    b->transform().setParent(&a->transform());
    for (pg::Rigidbody* r : {a, b}) r->setUseGravity(false);
  });
  game.frames(2);
  // Compares each object's world position with its body's. If a child were written before its
  // parent, the parent's later write would carry the child away from its body, and the trace names
  // the moment and the object.
  auto sameSpot = [&](const char* when) {
    for (pg::Rigidbody* r : {a, b}) {
      SCOPED_TRACE(std::string(when) + " " + r->gameObject().name);
      EXPECT_NEAR(glm::length(r->transform().position() - r->position()), 0.0f, 1e-4f);
    }
  };
  // The two bodies move at right angles, so the child keeps shifting relative to its parent. At 6
  // m/s that is 0.12 m in a step, far above the tolerance.
  a->setVelocity({6, 0, 0});
  b->setVelocity({0, 0, 6});
  steps(game, 3);
  sameSpot("A holds B");
  // B must leave A before A goes under B, or the two would be each other's parent.
  b->transform().setParent(nullptr);
  a->transform().setParent(&b->transform());
  a->setVelocity({6, 0, 0});
  b->setVelocity({0, 0, 6});
  steps(game, 3);
  sameSpot("B holds A");
}

TEST(PhysicsBodies, DragSpinCapAndCentreOfMass) {
  TestGame game(bareOptions());
  pg::Rigidbody *dragged = nullptr, *spun = nullptr, *lopsided = nullptr;
  game.loadBuilt("Settings", [&](pg::Scene& s) {
    dragged = ball(s, "Dragged", {0, 10, 0});
    dragged->setUseGravity(false);
    dragged->setDrag(2);
    spun = ball(s, "Spun", {5, 10, 0});
    spun->setUseGravity(false);
    spun->setAngularDrag(0);
    lopsided = box(s, "Lopsided", {10, 10, 0});
    lopsided->setUseGravity(false);
    lopsided->setCenterOfMass({0, -0.4f, 0});
  });
  game.frames(2);
  dragged->setVelocity({10, 0, 0});
  spun->setAngularVelocity({0, 50, 0});
  steps(game, 10);
  // Each step divides the speed by 1 + 0.02 * 2 = 1.04, so ten steps bring 10 down to about 6.76.
  EXPECT_NEAR(dragged->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 0.02f * 2), 10.0f), 1e-3f);
  EXPECT_NEAR(glm::length(spun->angularVelocity()), 7.0f, 1e-4f) << "the default cap is 7 radians per second";
  spun->setMaxAngularVelocity(20);
  // The spin has to be written again, because raising the cap does not bring back what the old cap
  // cut off.
  spun->setAngularVelocity({0, 50, 0});
  steps(game, 1);
  EXPECT_NEAR(glm::length(spun->angularVelocity()), 20.0f, 1e-3f);

  EXPECT_EQ(lopsided->centerOfMass(), pg::Vec3(0, -0.4f, 0));
  // The centre is given in the object's own space: 0.4 below an object at height 10 is 9.6 in the
  // world.
  EXPECT_NEAR(lopsided->worldCenterOfMass().y, 9.6f, 1e-5f);
  EXPECT_NEAR(lopsided->transform().position().y, 10.0f, 1e-5f) << "moving the centre of mass does not move the object";
  lopsided->addForceAtPosition({0, 0, 5}, lopsided->worldCenterOfMass(), pg::ForceMode::Impulse);
  steps(game, 1);
  EXPECT_LT(glm::length(lopsided->angularVelocity()), 1e-5f) << "a push through the moved centre does not spin";
}

TEST(PhysicsBodies, CollidersOnChildObjectsFormOneBody) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Compound", [&](pg::Scene& s) {
    floorBox(s);
    auto* dumbbell = s.create("Dumbbell");
    dumbbell->transform().setPosition({0, 3, 0});
    // The body sits on a parent that has no collider of its own, and is added before the children
    // exist; their colliders must still join it.
    rb = dumbbell->addComponent<pg::Rigidbody>();
    rb->setMass(2);
    for (float x : {-1.0f, 1.0f}) {
      auto* end = s.create(x < 0 ? "Left" : "Right", dumbbell);
      end->transform().setLocalPosition({x, 0, 0});
      end->addComponent<pg::SphereCollider>()->radius = 0.5f;
    }
  });
  game.scaledSeconds(3);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f) << "both spheres rest on the floor";
  EXPECT_NEAR(rb->transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 0.01f) << "the centre of mass is between the two";
  // A collider on a child reports the body found on its parent.
  EXPECT_EQ(game.scene().find("Left")->getComponent<pg::SphereCollider>()->attachedRigidbody(), rb);
  // Inertia of two 1 kg spheres 1 m either side: far more about y and z than about x.
  pg::Vec3 i = rb->inertiaTensor();
  // The spheres lie on the x axis, so about x only their own moments count: 2 * 0.4 * 1 * 0.25 =
  // 0.2.
  EXPECT_NEAR(i.x, 2 * 0.4f * 0.25f, 1e-3f);
  // About y each sphere also adds its mass times its squared distance from the axis, 1 * 1, which
  // gives 2 * (0.1 + 1) = 2.2.
  EXPECT_NEAR(i.y, 2 * (0.4f * 0.25f + 1.0f), 1e-3f);
}

// The same angular kick turns a body with its moments scaled by four a
// quarter as fast; the scale survives a rebuild of the body (a new collider),
// and a bad scale is refused.
TEST(PhysicsBodies, AnInertiaScaleMultipliesTheMomentsTheCollidersGive) {
  TestGame game(bareOptions());
  pg::Rigidbody *plain = nullptr, *heavy = nullptr;
  game.loadBuilt("Inertia", [&](pg::Scene& s) {
    plain = box(s, "Plain", {-3, 5, 0});
    heavy = box(s, "Heavy", {3, 5, 0});
    heavy->setInertiaScale(4);
    for (auto* rb : {plain, heavy}) rb->setUseGravity(false);
  });
  game.frames(2);  // the moments are worked out at the first physics step
  EXPECT_NEAR(heavy->inertiaTensor().x, 4 * plain->inertiaTensor().x, 1e-5f);
  // A 1 kg cube of 1 m has a moment of 1/6, so this impulse turns the plain box at about 3 radians
  // per second and the heavy one at about 0.75. Both stay below the default cap of 7, which would
  // otherwise spoil the ratio.
  for (auto* rb : {plain, heavy}) rb->addTorque({0, 0.5f, 0}, pg::ForceMode::Impulse);
  game.frames(2);
  EXPECT_NEAR(heavy->angularVelocity().y, plain->angularVelocity().y / 4, 0.02f * plain->angularVelocity().y);

  // The sphere is tiny and lies inside the box, so it hardly changes the moments but does change
  // the set of colliders. A lost scale would drop the ratio from about 4 to about 1.
  heavy->gameObject().addComponent<pg::SphereCollider>()->radius = 0.1f;
  game.frames(2);
  EXPECT_GT(heavy->inertiaTensor().x, 3.9f * plain->inertiaTensor().x);
  pg::Log::Capture log;
  heavy->setInertiaScale(0);
  // NaN needs its own case: it compares false with every number, so a plain test for zero or less
  // would let it through.
  heavy->setInertiaScale(std::nanf(""));
  EXPECT_EQ(heavy->inertiaScale(), 4.0f);
  EXPECT_TRUE(log.contains("inertia scale"));
}

TEST(PhysicsBodies, BadInputIsLoggedAndIgnored) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Bad", [&](pg::Scene& s) {
    floorBox(s);
    rb = box(s, "Box", {0, 0.5f, 0});
  });
  game.frames(2);
  pg::Log::Capture log;
  const float nan = std::nanf("");
  rb->addForce({nan, 0, 0});
  rb->setVelocity({0, nan, 0});
  rb->setMass(-1);
  rb->setMass(nan);
  rb->setDrag(-3);
  rb->movePosition({pg::kInfinity, 0, 0});
  // A quaternion of four zeros has no length to normalise, so it describes no rotation.
  rb->setRotation(pg::Quat(0, 0, 0, 0));
  // The simulation runs on after the bad calls, because a value that slipped through might show up
  // in the pose only after some steps.
  game.scaledSeconds(0.5);
  EXPECT_TRUE(log.contains("not finite"));
  EXPECT_TRUE(log.contains("must be positive"));
  // Mass and drag must still be what the box was built with, 1 and 0.
  EXPECT_EQ(rb->mass(), 1.0f);
  EXPECT_EQ(rb->drag(), 0.0f);
  pg::Vec3 p = rb->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
}

TEST(PhysicsBodies, CapsuleAndConvexMeshShapesRestWhereTheirShapesSay) {
  struct Case {
    const char* name;
    float restingHeight;
  };
  TestGame game(bareOptions());
  std::vector<pg::Rigidbody*> bodies;
  game.loadBuilt("Shapes", [&](pg::Scene& s) {
    floorBox(s);
    auto make = [&](const char* name, float x) {
      auto* o = s.create(name);
      o->transform().setPosition({x, 2, 0});
      // The bodies are stored in the order of the make calls, and the checks below pick them by
      // index, so a shape added in between would shift them.
      bodies.push_back(o->addComponent<pg::Rigidbody>());
      return o;
    };
    auto* lying = make("LyingCapsule", 0)->addComponent<pg::CapsuleCollider>();
    lying->direction = 2;  // along z: rests on its side
    lying->radius = 0.3f;
    lying->height = 2;
    auto* hull = make("Wedge", 4)->addComponent<pg::MeshCollider>();
    // The hull has a flat 2 by 2 base at y = 0 and is 0.5 high along its x = -1 edge, sloping down
    // to nothing at x = 1.
    hull->setPoints({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 0.5f, -1}, {-1, 0.5f, 1}});
    auto* scaled = make("ScaledBall", 8);
    scaled->transform().setLocalScale({2, 2, 2});
    scaled->addComponent<pg::SphereCollider>()->radius = 0.5f;
  });
  game.scaledSeconds(3);
  // Standing upright, this capsule of height 2 would rest with its centre at 1; lying along z it
  // rests at its radius, 0.3.
  EXPECT_NEAR(bodies[0]->position().y, 0.3f, 0.02f) << "a capsule along z lies on its radius";
  // The corner at the thin end is measured, since it would lift if the wedge tipped towards its
  // heavier, tall side.
  EXPECT_NEAR(bodies[1]->transform().transformPoint({1, 0, 1}).y, 0.0f, 0.03f) << "the hull's flat base is down";
  // A radius of 0.5 under a scale of 2 makes a sphere of radius 1.
  EXPECT_NEAR(bodies[2]->position().y, 1.0f, 0.02f) << "the object's scale grows the sphere";
}

TEST(PhysicsBodies, MovePositionAndRotationOnDynamicBodiesPlaceThemAtTheNextStep) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Move", [&](pg::Scene& s) {
    rb = box(s, "Sumo", {0, 5, 0});
    rb->setUseGravity(false);
  });
  game.frames(2);
  rb->setVelocity({1, 0, 0});
  rb->moveRotation(pg::euler(0, 90, 0));
  rb->movePosition({10, 5, 0});
  EXPECT_NEAR(rb->position().x, 0.0f, 0.1f) << "nothing moves before the step";
  const double t0 = game.time().fixedTime();
  game.frames(2);
  // Two frames do not make a fixed number of steps, so the simulated time is measured. At 1 m/s
  // the extra distance equals that time: one step gives 10.02.
  const float stepped = static_cast<float>(game.time().fixedTime() - t0);
  EXPECT_NEAR(rb->position().x, 10.0f + stepped, 1e-3f) << "placed, then moved on at its own speed";
  EXPECT_NEAR(pg::eulerAngles(rb->rotation()).y, 90.0f, 0.01f);
  // The 10 m jump must not turn into speed, unlike the moves of a swept kinematic body.
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST(PhysicsBodies, ABodyCarriedIntoTheNextSceneKeepsSimulatingThere) {
  TestGame game(bareOptions());
  game.engine().scenes().registerScene("Second", [](pg::Scene& s) { floorBox(s, "NewFloor", 0, {0, -5, 0}); });
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("First", [&](pg::Scene& s) {
    floorBox(s);
    rb = box(s, "Traveller", {0, 0.5f, 0});
    // Without this flag the box would go away with the first scene, and the pointer used below
    // would no longer be valid.
    rb->gameObject().surviveLoads = true;
  });
  game.scaledSeconds(1);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
  game.engine().scenes().loadScene("Second");
  // One frame lets the requested load take place before the current scene is asked for the box.
  game.frames(1);
  ASSERT_NE(game.scene().find("Traveller"), nullptr);
  game.scaledSeconds(2);
  // The new floor's top is at -5, so the box rests at -4.5. Staying at 0.5 would mean that the old
  // floor still held it or that it had stopped simulating.
  EXPECT_NEAR(rb->position().y, -4.5f, 0.02f) << "fell onto the new scene's floor";
}
