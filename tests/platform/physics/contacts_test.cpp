/*
 * Each test builds a small scene in a TestGame, runs it for a set time, then judges the physics by
 * the handler calls recorded on the objects and by where the bodies ended. Logs are attached
 * inside the build callback, before the first step, so an early enter is not lost. Where a call
 * list is compared whole, an extra, missing or misplaced call fails too. The global list behind
 * the small handler classes and the default layer matrix both outlive a single game, so the tests
 * that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// Matches whole strings, so the event and the object name must both agree for a call to be
// counted.
int count(const std::vector<std::string>& calls, const std::string& what) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}

// Contact handlers along a class chain: one class per way a handler reaches a component.
std::vector<std::string>* g_heard = nullptr;
// This class overrides no handler, so contacts may skip it. The classes below write through
// g_heard without a null check, so a test must point it at a list before the game steps with one
// of them.
class Deaf : public pg::Behaviour {
 public:
  PG_COMPONENT(Deaf)
};
class HearsExit : public pg::Behaviour {
 public:
  PG_COMPONENT(HearsExit)
  void onCollisionExit(const pg::Collision&) override { g_heard->push_back("exit"); }
};
// Adds no handler of its own: its contact hook has to be found through the base class, not just
// among what the class itself declares.
class InheritsExit : public HearsExit {
 public:
  PG_COMPONENT(InheritsExit)
};
// The PG_COMPONENT it inherits was written for Deaf, which hears nothing, so going by that answer
// would lose this handler. Such a class is expected to report all hooks instead.
class UnsaidEnter : public Deaf {  // no PG_COMPONENT of its own
 public:
  void onCollisionEnter(const pg::Collision&) override { g_heard->push_back("unsaid.enter"); }
};
class HearsTriggerStay : public pg::Behaviour {
 public:
  PG_COMPONENT(HearsTriggerStay)
  void onTriggerStay(pg::Collider&) override { g_heard->push_back("trigger.stay"); }
};

}  // namespace

TEST(PhysicsContacts, EnterStayAndExitArriveOnceEachForOneTouchingPair) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  ContactLog *boxLog = nullptr, *floorLog = nullptr;
  game.loadBuilt("Touch", [&](pg::Scene& s) {
    floorLog = floorBox(s)->addComponent<ContactLog>();
    // The unit box falls 1.5 m before its underside meets the floor at 0, which takes about 0.55 s
    // and ends near sqrt(2 * 9.81 * 1.5) = 5.4 m/s, just above the 5 checked below. The rest of
    // the two seconds leaves some 70 steps of 0.02 s for the stay count.
    rb = box(s, "Box", {0, 2, 0});
    boxLog = rb->gameObject().addComponent<ContactLog>();
  });
  game.scaledSeconds(2);
  EXPECT_EQ(boxLog->calls, (std::vector<std::string>{"enter:Floor"}));
  EXPECT_EQ(floorLog->calls, (std::vector<std::string>{"enter:Box"})) << "a static collider hears of its contacts too";
  EXPECT_GT(boxLog->stays, 40) << "stay every step while touching";
  EXPECT_EQ(floorLog->stays, boxLog->stays);

  // What the landing box saw: the floor below, pushing up, met at about 6 m/s downwards.
  const pg::Collision& c = boxLog->lastEnter;
  // Null because the floor has a collider but no body; the other side is then known by its
  // transform and collider.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.transform, &game.scene().find("Floor")->transform());
  // Has to stop the test on failure, since the next lines index the first contact.
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f) << "normals point from the other toward the receiver";
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_EQ(c.contacts[0].otherCollider, game.scene().find("Floor")->getComponent<pg::Collider>());
  // The sign follows the receiver's velocity minus the other's: about -5.4 - 0 for the box, and 0
  // - (-5.4) for the floor further down.
  EXPECT_LT(c.relativeVelocity.y, -5.0f);
  EXPECT_GT(c.impulse.y, 0.0f);
  EXPECT_GT(floorLog->lastEnter.relativeVelocity.y, 5.0f) << "the floor sees the box coming at it";
  EXPECT_LT(floorLog->lastEnter.contacts[0].normal.y, -0.999f);

  // Moving the box by its transform breaks the contact without any push. From 5 it needs almost a
  // second to fall back, so the 0.3 s run here cannot produce a second enter.
  rb->transform().setPosition({0, 5, 0});
  game.scaledSeconds(0.1);
  // Sampled only after 0.1 s, so that the step which notices the separation is already behind and
  // any later stay is a wrong one.
  int staysAfterLift = boxLog->stays;
  game.scaledSeconds(0.2);
  EXPECT_EQ(boxLog->calls, (std::vector<std::string>{"enter:Floor", "exit:Floor"}));
  EXPECT_EQ(floorLog->calls, (std::vector<std::string>{"enter:Box", "exit:Box"}));
  EXPECT_EQ(boxLog->stays, staysAfterLift) << "no stay after the exit";
}

TEST(PhysicsContacts, TriggersReportEnterAndExitForABodyPassingThrough) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  ContactLog *zoneLog = nullptr, *ballLog = nullptr;
  game.loadBuilt("Zone", [&](pg::Scene& s) {
    auto* zone = s.create("Zone");
    zone->transform().setPosition({0, 5, 0});
    auto* volume = zone->addComponent<pg::BoxCollider>();
    volume->size = {2, 2, 2};
    volume->isTrigger = true;
    zoneLog = zone->addComponent<ContactLog>();
    // With radius 0.25 the ball overlaps the zone from x = -1.25 to 1.25. At 5 m/s that is 0.5 s,
    // about 25 steps, beginning 0.55 s after the push, so both the entry and the exit fall within
    // the two seconds.
    rb = ball(s, "Ball", {-4, 5, 0}, 0.25f);
    rb->setUseGravity(false);
    ballLog = rb->gameObject().addComponent<ContactLog>();
  });
  game.frames(1);
  rb->setVelocity({5, 0, 0});
  game.scaledSeconds(2);
  EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"tenter:Ball", "texit:Ball"}));
  EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"tenter:Zone", "texit:Zone"}));
  EXPECT_GT(zoneLog->triggerStays, 5);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f) << "a trigger never pushes";
  EXPECT_EQ(zoneLog->stays, 0) << "and makes no contact calls";
}

// A body that sits wholly inside a trigger still touches it: shapes whose
// overlap is found by the general convex test, from grazing to deep inside.
TEST(PhysicsContacts, ABodyDeepInsideATriggerStaysInItUntilItLeaves) {
  enum class Shape { Box, Capsule, Sphere };
  struct Case {
    const char* name;
    Shape trigger, body;
    float triggerYaw = 0;  // degrees
  };
  const Case cases[] = {
      {"capsule through a box", Shape::Box, Shape::Capsule},
      {"capsule through a turned box", Shape::Box, Shape::Capsule, 40},
      {"box through a capsule", Shape::Capsule, Shape::Box},
      {"sphere through a capsule", Shape::Capsule, Shape::Sphere},
  };
  // Triggers are made at scale 6 and bodies at 0.5, so a body fits wholly inside: a box trigger is
  // 6 wide and a body capsule has radius 0.25 and length 1.
  auto addShape = [](pg::GameObject& o, Shape shape, float scale) -> pg::Collider* {
    switch (shape) {
      case Shape::Box: {
        auto* c = o.addComponent<pg::BoxCollider>();
        c->size = pg::Vec3(1, 1, 1) * scale;
        return c;
      }
      case Shape::Capsule: {
        auto* c = o.addComponent<pg::CapsuleCollider>();
        c->radius = 0.5f * scale;
        c->height = 2 * scale;
        // Lays the capsule along x, the direction of travel, so the body runs through a capsule
        // trigger lengthwise from x = -6 to 6.
        c->direction = 0;
        return c;
      }
      case Shape::Sphere: {
        auto* c = o.addComponent<pg::SphereCollider>();
        c->radius = 0.5f * scale;
        return c;
      }
    }
    return nullptr;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestGame game(bareOptions());
    pg::Rigidbody* rb = nullptr;
    ContactLog* zoneLog = nullptr;
    game.loadBuilt("Zone", [&](pg::Scene& s) {
      auto* zone = s.create("Zone");
      zone->transform().setPosition({0, 5, 0});
      zone->transform().setRotation(pg::angleAxis(k.triggerYaw, pg::vec3::up));
      addShape(*zone, k.trigger, 6)->isTrigger = true;
      zoneLog = zone->addComponent<ContactLog>();
      auto* body = s.create("Body");
      body->transform().setPosition({-8, 5, 0});
      addShape(*body, k.body, 0.5f);
      rb = body->addComponent<pg::Rigidbody>();
      rb->setUseGravity(false);
    });
    game.frames(1);
    // From x = -8 the centre takes about two seconds to reach 0. The frame limit in the loop below
    // turns a body that never arrives into a failed check instead of an endless run.
    rb->setVelocity({4, 0, 0});
    // Into the middle, where the body is far inside; held there for a second.
    for (int f = 0; f < 600 && rb->position().x < 0; ++f) game.frames(1);
    // One enter and nothing else: if the overlap were lost at some depth on the way in, an exit
    // and a second enter would show here.
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"tenter:Body"}));
    rb->setVelocity({0, 0, 0});
    const int staysBefore = zoneLog->triggerStays;
    game.scaledSeconds(1);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"tenter:Body"})) << "still inside";
    // One second holds 50 steps of 0.02 s; one fewer is allowed because frames and steps do not
    // line up exactly.
    EXPECT_GE(zoneLog->triggerStays - staysBefore, 49) << "a stay every step";
    rb->setVelocity({4, 0, 0});
    // Three seconds at 4 m/s cover 12 m, well past the farthest trigger end at x = 6.
    game.scaledSeconds(3);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"tenter:Body", "texit:Body"}));
    EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-4f) << "a trigger never pushes";
  }
}

// A capsule resting where a turned box trigger is or is not: inside only where the turned box
// really is (a point inside the box before its turn is not enough), along and across it.
TEST(PhysicsContacts, ACapsuleAtRestInsideATurnedBoxTriggerTouchesOnlyWhereTheBoxIs) {
  struct Case {
    const char* name;
    pg::Vec3 at;  // from the box's centre
    // The length includes both rounded ends, so with radius 0.25 a length of 1.5 has a core
    // segment of 1.0.
    float capsuleYaw, capsuleLength;
    bool touches;
  };
  // The offsets are worked out for a box of half-size 3 turned by 40 degrees. For the unturned-box
  // case, (2.45, 2.45) lies at 2.45 * (sin 40 + cos 40) = 3.45 along the turned z axis; the short
  // capsule reaches 0.28 back toward the box, to 3.17, and misses. For the corner case the centre
  // is at (3.3, 3.3) in the box's own axes and the capsule runs at 45 degrees to them, so its core
  // passes 0.6 / sqrt(2) = 0.42 from the corner at (3, 3), more than the radius of 0.25.
  const Case cases[] = {
      {"centre", {0, 0, 0}, 0, 1.5f, true},
      {"near a turned face, across it", {1.6f, 0, 1.2f}, 90, 1.5f, true},
      {"inside the unturned box only", {2.45f, 0, 2.45f}, 0, 0.6f, false},
      {"beyond a face", {0, 3.6f, 0}, 0, 1.5f, false},
      // Along the box's x, its near end 0.1 short of the face its line points at.
      {"pointing at a face, short of it", {2.949f, 0, -2.475f}, 40, 1.5f, false},
      // The same, 0.02 into the face: only the rounded end is in the box, the core is not.
      {"its rounded end just into a face", {2.857f, 0, -2.398f}, 40, 1.5f, true},
      // Diagonal past a corner: inside each face's slab along part of its length, never inside the box.
      {"past a corner", {4.650f, 0, 0.406f}, 85, 3.33f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestGame game(bareOptions());
    ContactLog* zoneLog = nullptr;
    game.loadBuilt("Zone", [&](pg::Scene& s) {
      auto* zone = s.create("Zone");
      zone->transform().setPosition({0, 5, 0});
      // The case offsets and capsule yaws depend on this angle and on the box size below; changing
      // either means working them out again.
      zone->transform().setRotation(pg::angleAxis(40, pg::vec3::up));
      auto* box = zone->addComponent<pg::BoxCollider>();
      box->size = {6, 6, 6};
      box->isTrigger = true;
      zoneLog = zone->addComponent<ContactLog>();
      auto* body = s.create("Body");
      body->transform().setPosition(pg::Vec3(0, 5, 0) + k.at);
      body->transform().setRotation(pg::angleAxis(k.capsuleYaw, pg::vec3::up));
      auto* c = body->addComponent<pg::CapsuleCollider>();
      c->radius = 0.25f;
      c->height = k.capsuleLength;
      c->direction = 0;
      body->addComponent<pg::Rigidbody>()->setUseGravity(false);
    });
    // Nothing moves without gravity, so the answer must be the same in each of these steps; a
    // wavering overlap test would add an exit or another enter to the list.
    game.frames(6);
    EXPECT_EQ(zoneLog->calls, k.touches ? std::vector<std::string>{"tenter:Body"} : std::vector<std::string>{});
  }
}

TEST(PhysicsContacts, ALayerPairTheMatrixExcludesNeitherCollidesNorReports) {
  TestGame game(bareOptions());
  pg::Rigidbody *ghost = nullptr, *solid = nullptr;
  ContactLog* ghostLog = nullptr;
  game.loadBuilt("Layers", [&](pg::Scene& s) {
    // A layer pair has no order: it is set here as ground and other, and read and restored further
    // down the other way round.
    world(s).setLayerCollision(kGroundLayer, kOtherFigureLayer, false);
    floorBox(s, "Floor", kGroundLayer);
    ghost = box(s, "Ghost", {0, 2, 0});
    // The layer is set after box() has made the body, so the change has to reach what is already
    // there.
    ghost->gameObject().setLayer(kOtherFigureLayer);
    ghostLog = ghost->gameObject().addComponent<ContactLog>();
    solid = box(s, "Solid", {3, 2, 0});
    solid->gameObject().setLayer(kFigureLayer);
  });
  // Free fall for 1.5 s covers about 11 m, which puts the ghost near -9 if nothing stops it.
  game.scaledSeconds(1.5);
  EXPECT_LT(ghost->position().y, -3.0f) << "fell through the floor";
  EXPECT_TRUE(ghostLog->calls.empty());
  EXPECT_NEAR(solid->position().y, 0.5f, 0.03f) << "other layers still land";
  EXPECT_FALSE(world(game.scene()).layersCollide(kOtherFigureLayer, kGroundLayer));
  EXPECT_TRUE(world(game.scene()).layersCollide(kFigureLayer, kGroundLayer));

  // Turned back on at run time, the next box on that layer lands.
  world(game.scene()).setLayerCollision(kOtherFigureLayer, kGroundLayer, true);
  ghost->transform().setPosition({0, 2, 0});
  // Setting the position keeps the velocity, so without this the ghost would start its second drop
  // at the nearly 15 m/s gained in the first.
  ghost->setVelocity({0, 0, 0});
  game.scaledSeconds(1.5);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.03f);
  EXPECT_EQ(ghostLog->calls, (std::vector<std::string>{"enter:Floor"}));
}

TEST(PhysicsContacts, ChildCollidersLayersCountPerColliderAndTellBothObjects) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  ContactLog *bodyLog = nullptr, *footLog = nullptr;
  game.loadBuilt("Parts", [&](pg::Scene& s) {
    world(s).setLayerCollision(kGroundLayer, kOtherFigureLayer, false);
    floorBox(s, "Floor", kGroundLayer);
    auto* body = s.create("Body");
    body->transform().setPosition({0, 3, 0});
    // The body's object has no collider of its own; its shapes come from the two children, each
    // filtered by its own layer.
    rb = body->addComponent<pg::Rigidbody>();
    bodyLog = body->addComponent<ContactLog>();
    // A wide hat on a layer the floor ignores, and a foot below that touches it.
    auto* hat = s.create("Hat", body);
    hat->setLayer(kOtherFigureLayer);
    hat->transform().setLocalPosition({0, -1, 0});
    hat->addComponent<pg::BoxCollider>()->size = {3, 0.2f, 3};
    auto* foot = s.create("Foot", body);
    foot->setLayer(kFigureLayer);
    // The foot's lowest point is 1.5 + 0.25 below the body, so standing on it puts the body at y =
    // 1.75.
    foot->transform().setLocalPosition({0, -1.5f, 0});
    foot->addComponent<pg::SphereCollider>()->radius = 0.25f;
    footLog = foot->addComponent<ContactLog>();
  });
  game.scaledSeconds(3);
  EXPECT_NEAR(rb->position().y, 1.75f, 0.03f) << "stands on the foot; the hat passes through the floor";
  EXPECT_EQ(footLog->calls, (std::vector<std::string>{"enter:Floor"}));
  // One contact is told both to the object with the touching collider and to the object with the
  // body, once each.
  EXPECT_EQ(bodyLog->calls, (std::vector<std::string>{"enter:Floor"})) << "the body's object hears of its part's contact";
}

TEST(PhysicsContacts, DisablingSendsNoExitAndDestroyingTellsTheOneThatRemains) {
  TestGame game(bareOptions());
  ContactLog *zoneLog = nullptr, *aLog = nullptr, *bLog = nullptr;
  pg::Rigidbody *a = nullptr, *b = nullptr;
  game.loadBuilt("Ends", [&](pg::Scene& s) {
    auto* zone = s.create("ColSphere");
    zone->transform().setPosition({0, 5, 0});
    auto* sphere = zone->addComponent<pg::SphereCollider>();
    sphere->radius = 3;
    sphere->isTrigger = true;
    zoneLog = zone->addComponent<ContactLog>();
    a = box(s, "A", {-1, 5, 0});
    b = box(s, "B", {1, 5, 0});
    // Kinematic bodies do not fall, so the two stay inside the sphere for the whole test while
    // still being reported to it.
    for (auto* r : {a, b}) r->setKinematic(true);
    aLog = a->gameObject().addComponent<ContactLog>();
    bLog = b->gameObject().addComponent<ContactLog>();
  });
  game.frames(3);
  EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"tenter:A", "tenter:B"})) << "entered in creation order";

  // A switched off: it simply stops being inside, no exit.
  a->gameObject().getComponent<pg::BoxCollider>()->setEnabled(false);
  game.frames(3);
  // The list still holds only the first entry, so the side whose collider was switched off gets no
  // exit either.
  EXPECT_EQ(aLog->calls, (std::vector<std::string>{"tenter:ColSphere"}));
  EXPECT_EQ(count(zoneLog->calls, "texit:A"), 0);
  // Switched on again inside: a new entry.
  a->gameObject().getComponent<pg::BoxCollider>()->setEnabled(true);
  game.frames(3);
  EXPECT_EQ(count(zoneLog->calls, "tenter:A"), 2);

  // B destroyed: the zone is told it left, once, during that frame's destruction.
  game.scene().destroy(&b->gameObject());
  game.frames(1);
  EXPECT_EQ(count(zoneLog->calls, "texit:B"), 1);
  game.frames(3);
  // The further frames show that the exit sent during destruction is not sent again by a later
  // step that finds the pair gone.
  EXPECT_EQ(count(zoneLog->calls, "texit:B"), 1);
  EXPECT_EQ(count(zoneLog->calls, "texit:A"), 0);
}

// Destroying something from a handler takes effect at the end of the frame:
// the rest of the step's calls still arrive, in creation order of the pairs.
class DestroyOnTouch : public pg::Behaviour {
 public:
  PG_COMPONENT(DestroyOnTouch)
  std::vector<std::string>* order = nullptr;
  void onTriggerEnter(pg::Collider& other) override {
    // The names are recorded before anything is destroyed. In one step a pad asks for its own
    // destruction once per part, and each part is asked for by both pads, so repeated requests for
    // one object must do no harm.
    order->push_back(gameObject().name + "<" + other.gameObject().name);
    scene().destroy(&other.gameObject());
    scene().destroy(&gameObject());
  }
};

TEST(PhysicsContacts, CallsOfOneStepArriveInOrderEvenWhenAHandlerDestroys) {
  TestGame game(bareOptions());
  std::vector<std::string> order;
  game.loadBuilt("Order", [&](pg::Scene& s) {
    for (const char* name : {"Pad1", "Pad2"}) {
      auto* pad = s.create(name);
      pad->transform().setPosition({0, 5, 0});
      auto* c = pad->addComponent<pg::BoxCollider>();
      c->size = {4, 1, 4};
      c->isTrigger = true;
      // The handler writes through this pointer unchecked, so it is set during the build, before a
      // step can call it.
      pad->addComponent<DestroyOnTouch>()->order = &order;
    }
    for (const char* name : {"Part1", "Part2", "Part3"}) {
      auto* rb = box(s, name, {0, 5, 0}, {0.3f, 0.3f, 0.3f});
      rb->setKinematic(true);
    }
  });
  game.frames(2);
  // Two pads times three parts give six calls. The pads overlap each other as well, but neither
  // has a body, so that pair is not reported.
  EXPECT_EQ(order, (std::vector<std::string>{"Pad1<Part1", "Pad1<Part2", "Pad1<Part3", "Pad2<Part1", "Pad2<Part2",
                                             "Pad2<Part3"}));
  EXPECT_EQ(game.scene().find("Pad1"), nullptr) << "gone at the end of the frame";
  EXPECT_EQ(game.scene().find("Part3"), nullptr);
}

TEST(PhysicsContacts, ATriggerCarriedByABodyAndALayerChangedAtRunTime) {
  TestGame game(bareOptions());
  pg::Rigidbody *carrier = nullptr, *chicken = nullptr;
  ContactLog* sensorLog = nullptr;
  game.loadBuilt("Carry", [&](pg::Scene& s) {
    world(s).setLayerCollision(kFigureLayer, pg::Layers::Default, false);
    floorBox(s, "Floor", kGroundLayer);
    auto* post = s.create("Post");
    post->transform().setPosition({3, 1, 0});
    post->addComponent<pg::BoxCollider>()->size = {0.2f, 2, 0.2f};
    carrier = box(s, "Carrier", {0, 1.2f, 0});
    carrier->setKinematic(true);
    // The sensor has no body of its own and moves as a part of the carrier's, which is what lets
    // it report the post, itself a static collider.
    auto* sensor = s.create("Sensor", &carrier->gameObject());
    auto* sphere = sensor->addComponent<pg::SphereCollider>();
    sphere->radius = 0.5f;
    sphere->isTrigger = true;
    sensorLog = sensor->addComponent<ContactLog>();
    chicken = box(s, "Chicken", {-3, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  });
  // The body moves its sensor past the post: enter, then exit.
  for (int f = 0; f < 120; ++f) {
    // The target is measured from the current position, so a frame without a step asks for the
    // same target again. The sensor touches the post from about x = 2.4 to 3.6, far less than the
    // distance covered.
    carrier->movePosition(carrier->position() + pg::Vec3(0.1f, 0, 0));
    game.frames(1);
  }
  EXPECT_EQ(sensorLog->calls, (std::vector<std::string>{"tenter:Post", "texit:Post"}));

  // Put on a layer that ignores the floor, the resting chicken drops through it.
  game.scaledSeconds(0.5);
  EXPECT_NEAR(chicken->position().y, 0.25f, 0.02f);
  chicken->gameObject().setLayer(kFigureLayer);
  game.scaledSeconds(0.5);
  EXPECT_NEAR(chicken->position().y, 0.25f, 0.02f) << "Blue still meets Ground";
  // The chicken is lying still on the floor when the pair is switched off, so the change has to
  // end a contact that already exists, not just prevent new ones.
  world(game.scene()).setLayerCollision(kFigureLayer, kGroundLayer, false);
  game.scaledSeconds(1);
  EXPECT_LT(chicken->position().y, -2.0f);
}

TEST(PhysicsContacts, NewWorldsStartFromTheProjectCollisionMatrix) {
  // Set before the game exists because a world takes its matrix from these defaults when it
  // starts; the scene never changes the pair itself.
  pg::Layers::setDefaultCollision(kHazardLayer, kGroundLayer, false);
  {
    TestGame game(bareOptions());
    pg::Rigidbody* rb = nullptr;
    game.loadBuilt("Defaults", [&](pg::Scene& s) {
      floorBox(s, "Floor", kGroundLayer);
      rb = box(s, "Hazard", {0, 1, 0});
      rb->gameObject().setLayer(kHazardLayer);
    });
    EXPECT_FALSE(world(game.scene()).layersCollide(kHazardLayer, kGroundLayer));
    game.scaledSeconds(1);
    EXPECT_LT(rb->position().y, -1.0f);
  }
  // The defaults are shared by the whole process, so leaving them changed would alter later tests.
  // The checks above do not return on failure, so this line is reached even then.
  pg::Layers::resetDefaults();
  EXPECT_TRUE(pg::Layers::defaultCollision(kHazardLayer, kGroundLayer));
}

// Components without a contact handler are passed over for contacts; every handler that
// exists still hears, also an inherited one, one of a class that does not declare its
// handlers, and one on an object whose other components hear nothing.
TEST(PhysicsContacts, ContactHandlersRunWhereverAClassHasThem) {
  using C = pg::Component;
  // The hook flags are a bit mask, so the contact bit is tested alone and other hooks do not
  // matter.
  EXPECT_EQ(Deaf().frameHooks() & C::kContactHook, 0);
  EXPECT_NE(HearsExit().frameHooks() & C::kContactHook, 0);
  EXPECT_NE(InheritsExit().frameHooks() & C::kContactHook, 0);
  EXPECT_NE(HearsTriggerStay().frameHooks() & C::kContactHook, 0);
  EXPECT_EQ(UnsaidEnter().frameHooks(), C::kAllFrameHooks);

  std::vector<std::string> heard;
  // Set before the scene is built, since the handlers use the list as soon as the first contact
  // arrives.
  g_heard = &heard;
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Hear", [&](pg::Scene& s) {
    floorBox(s);
    rb = box(s, "Box", {0, 1, 0});
    // The component that hears nothing is added first: skipping it must not skip the ones after it
    // on the same object.
    rb->gameObject().addComponent<Deaf>();
    rb->gameObject().addComponent<InheritsExit>();
    rb->gameObject().addComponent<UnsaidEnter>();
    auto* zone = s.create("Zone");
    zone->transform().setPosition({0, 0.5f, 0});
    auto* trigger = zone->addComponent<pg::BoxCollider>();
    trigger->size = {3, 1, 3};
    trigger->isTrigger = true;
    zone->addComponent<HearsTriggerStay>();
  });
  game.scaledSeconds(1);
  // Lifting the box ends its contact with the floor, which gives the one exit. It would need about
  // a second to land again, so the enter count stays at one.
  rb->transform().setPosition({0, 6, 0});
  game.scaledSeconds(0.1);
  // The list is a local of this test, so the global must not go on pointing at it; no frame runs
  // after this.
  g_heard = nullptr;
  EXPECT_EQ(count(heard, "unsaid.enter"), 1);
  EXPECT_EQ(count(heard, "exit"), 1);
  EXPECT_GT(count(heard, "trigger.stay"), 20);
}
