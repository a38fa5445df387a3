/*
 * Drives the physics world's queries (rays, sphere casts, overlaps, checks) and the table of named
 * layers that their masks come from. The query tests build a small scene through loadBuilt, take
 * the world from it, and compare hits with distances worked out from where the objects stand.
 * Masks by name depend on nameTestLayers having run first, because a name that is not in the table
 * adds no bit. The layer table is reached by static calls and belongs to no single game, so names
 * set by one test are still there for the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;

TEST(PhysicsLayers, NamedLayersAndMasks) {
  // Back to the engine's own names first: another test in the same process may have named the
  // ground and figure layers, and the loop below expects those two to read empty.
  pg::Layers::resetDefaults();
  struct Case {
    const char* name;
    int layer;
  };
  // The engine names its own layers only; the rest read empty until named.
  for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4},
                        Case{"UI", 5}, Case{"", kGroundLayer}, Case{"", kFigureLayer}}) {
    EXPECT_EQ(pg::Layers::layerToName(c.layer), c.name) << c.layer;
    // An empty name cannot be turned back into its layer: the lookup of "" gives -1, as checked
    // below, so these rows are tested one way.
    if (*c.name) {
      EXPECT_EQ(pg::Layers::nameToLayer(c.name), c.layer) << c.name;
    }
  }
  nameTestLayers();
  EXPECT_EQ(pg::Layers::nameToLayer("Ground"), kGroundLayer);
  EXPECT_EQ(pg::Layers::layerToName(kFigureLayer), "FigureA");
  EXPECT_EQ(pg::Layers::nameToLayer("Nope"), -1);
  EXPECT_EQ(pg::Layers::nameToLayer(""), -1);
  // A layer outside the range reads as unnamed, where looking up an unknown name gives -1.
  EXPECT_EQ(pg::Layers::layerToName(40), "");
  pg::Log::Capture log;
  // An unknown name is logged and adds no bit, and the names around it still count, so the mask
  // holds exactly the two known layers.
  pg::LayerMask m = pg::Layers::getMask({"Ground", "FigureA", "Nope"});
  EXPECT_EQ(m.value, (1u << kGroundLayer) | (1u << kFigureLayer));
  EXPECT_TRUE(log.contains("no layer named 'Nope'"));
  // Naming a layer beyond the range is refused with a log line and leaves nothing behind, so the
  // name cannot be found afterwards.
  pg::Layers::setName(40, "Far");
  EXPECT_TRUE(log.contains("layer 40 is out of range"));
  EXPECT_EQ(pg::Layers::nameToLayer("Far"), -1);
  EXPECT_FALSE(pg::LayerMask::defaultRaycast().contains(pg::Layers::IgnoreRaycast));
  EXPECT_TRUE(pg::LayerMask::defaultRaycast().contains(kGroundLayer));
}

TEST(PhysicsQueries, RayDownFromTheRootHitsGroundAndMissesAFloorOnAnotherLayer) {
  nameTestLayers();
  TestGame game(bareOptions());
  game.loadBuilt("Rays", [&](pg::Scene& s) {
    floorBox(s, "Ground", kGroundLayer, {0, 0, 0}, {10, 1, 10});
    floorBox(s, "Scenery", pg::Layers::Default, {20, 0, 0}, {10, 1, 10});
  });
  auto& w = world(game.scene());
  const pg::LayerMask ground = pg::Layers::getMask({"Ground"});
  // The floor's top lies at y = 0, exactly 2.5 below the start. The extra 1e-3 carries the ray
  // just past the surface, so that rounding at its very end cannot decide the result.
  auto hit = w.raycast({0, 2.5f, 0}, {0, -1, 0}, 2.5f + 1e-3f, ground);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit->gameObject(), game.scene().find("Ground"));
  // A collider with no body is reported with a null rigidbody, so callers have to test it before
  // use.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_FALSE(w.raycast({0, 2.5f, 0}, {0, -1, 0}, 2.0f, ground)) << "too short";
  EXPECT_FALSE(w.raycast({20, 2.5f, 0}, {0, -1, 0}, 2.6f, ground)) << "that floor is not on Ground";
  EXPECT_TRUE(w.raycast({20, 2.5f, 0}, {0, -1, 0}, 2.6f, pg::LayerMask::all()));
  EXPECT_TRUE(w.raycast({20, 2.5f, 0}, {0, -1, 0})) << "unlimited length, every layer but Ignore Raycast";
}

TEST(PhysicsQueries, RaysSeeBodiesTriggersAndTransformsMovedThisFrame) {
  TestGame game(bareOptions());
  pg::Rigidbody* rb = nullptr;
  game.loadBuilt("Scene", [&](pg::Scene& s) {
    floorBox(s, "Floor", kGroundLayer);
    auto* zone = s.create("Zone");
    zone->transform().setPosition({0, 3, 0});
    auto* c = zone->addComponent<pg::BoxCollider>();
    c->isTrigger = true;
    auto* hidden = s.create("Hidden");
    // Hidden is the topmost object on the ray's line, so it would come first in any result that
    // did not skip its layer.
    hidden->setLayer(pg::Layers::IgnoreRaycast);
    hidden->transform().setPosition({0, 6, 0});
    hidden->addComponent<pg::BoxCollider>();
    rb = box(s, "Crate", {5, 0.5f, 0});
  });
  game.frames(3);
  auto& w = world(game.scene());
  // Hits come nearest first. Zone's box reaches up to 3 + 0.5 = 3.5, which is 10 - 3.5 = 6.5 from
  // the start, and the floor follows at 10.
  auto all = w.raycastAll({0, 10, 0}, {0, -1, 0});
  ASSERT_EQ(all.size(), 2u) << "the trigger and the floor; Ignore Raycast is skipped";
  EXPECT_EQ(all[0].gameObject()->name, "Zone");
  EXPECT_NEAR(all[0].distance, 6.5f, 1e-3f);
  EXPECT_EQ(all[1].gameObject()->name, "Floor");
  // The mask and the trigger setting work apart from each other: all() brings in the Ignore
  // Raycast layer that the default mask leaves out, while Ignore drops Zone.
  auto solid = w.raycast({0, 10, 0}, {0, -1, 0}, pg::kInfinity, pg::LayerMask::all(), pg::QueryTriggers::Ignore);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->gameObject()->name, "Hidden") << "named in the mask, Ignore Raycast is hit";

  // Moved by code this frame, hit where it now is; its body is reported.
  rb->transform().setPosition({-5, 0.5f, 0});
  // No frame runs between the move and this ray, so the query itself has to take up the new pose.
  // The crate's top is at 0.5 + 0.5 = 1, hence the distance of 9.
  auto crate = w.raycast({-5, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->rigidbody, rb);
  EXPECT_NEAR(crate->distance, 9.0f, 1e-3f);
  // The crate's old place must be empty. At 9.4 the ray would reach a crate left behind, whose top
  // would be 9 away, but stops short of the floor at 10.
  EXPECT_FALSE(w.raycast({5, 10, 0}, {0, -1, 0}, 9.4f));

  // A ray that starts inside a collider passes out of it unhit: the root's own body is not in the way.
  auto fromInside = w.raycast({-5, 0.5f, 0}, {0, -1, 0}, 5.0f, pg::LayerMask::all());
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside->gameObject()->name, "Floor");
}

TEST(PhysicsQueries, SphereCastOverlapAndCheck) {
  nameTestLayers();
  TestGame game(bareOptions());
  game.loadBuilt("Shapes", [&](pg::Scene& s) {
    floorBox(s, "Floor", kGroundLayer);
    for (int i = 0; i < 3; ++i) {
      auto* o = s.create("Ball" + std::to_string(i));
      // The balls stand at x = 0, 2 and 4, and the last is on a layer of its own so that masks can
      // tell it from the other two.
      o->setLayer(i == 2 ? kOtherFigureLayer : kFigureLayer);
      o->transform().setPosition({2.0f * i, 1, 0});
      o->addComponent<pg::SphereCollider>()->radius = 0.5f;
    }
  });
  auto& w = world(game.scene());
  // The line passes 0.7 from the ball's centre: more than the ball's radius of 0.5, so a ray
  // misses, but less than the two radii together, 0.5 + 0.5 = 1, so the sphere touches.
  auto hit = w.sphereCast({0, 5, 0.7f}, 0.5f, {0, -1, 0}, 10, pg::Layers::getMask({"FigureA"}));
  ASSERT_TRUE(hit) << "a ray there would pass the ball, a 0.5 sphere touches it";
  EXPECT_EQ(hit->gameObject()->name, "Ball0");
  EXPECT_FALSE(w.raycast({0, 5, 0.7f}, {0, -1, 0}, 10, pg::Layers::getMask({"FigureA"})));

  // Both centres are 1 away, within 0.6 + 0.5 = 1.1. The third ball is 3 away and the floor 1
  // below, beyond the 0.6 radius.
  auto near = w.overlapSphere({1, 1, 0}, 0.6f);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0]->gameObject().name, "Ball0");
  EXPECT_EQ(near[1]->gameObject().name, "Ball1");
  EXPECT_EQ(w.overlapSphere({1, 1, 0}, 0.6f, pg::Layers::getMask({"FigureB"})).size(), 0u);
  EXPECT_TRUE(w.checkSphere({4, 1, 0}, 0.1f));
  EXPECT_FALSE(w.checkSphere({4, 3, 0}, 0.5f));

  // Five malformed queries follow: no direction, a negative length, a NaN origin, a negative
  // radius and a NaN radius. Each must return nothing and log one line, which the count at the end
  // relies on.
  pg::Log::Capture log;
  EXPECT_FALSE(w.raycast({0, 5, 0}, {0, 0, 0}));
  EXPECT_FALSE(w.raycast({0, 5, 0}, {0, -1, 0}, -1));
  EXPECT_FALSE(w.raycast({std::nanf(""), 5, 0}, {0, -1, 0}));
  EXPECT_FALSE(w.sphereCast({0, 5, 0}, -1, {0, -1, 0}));
  EXPECT_TRUE(w.overlapSphere({0, 0, 0}, std::nanf("")).empty());
  EXPECT_EQ(log.lines().size(), 5u);
}

// The step sets each object's bounds before it moves the bodies; a query right
// after it must still find a body (and a trigger it carries) where the solve
// put it, even where the solve sent it well beyond where it was heading.
TEST(PhysicsQueries, RaysFindBodiesAndTheirTriggersWhereTheStepLeftThem) {
  TestGame game(bareOptions());
  pg::Rigidbody* ball0 = nullptr;
  game.loadBuilt("Scene", [&](pg::Scene& s) {
    ball0 = ball(s, "Ball", {0, 2, 0}, 0.15f);
    ball0->setUseGravity(false);
    ball0->gameObject().addComponent<pg::FixedJoint>();
    auto* sensor = s.create("Sensor");
    // The false makes the local position below count from the ball, so the sensor rides 3 along z
    // from it.
    sensor->transform().setParent(&ball0->transform(), false);
    sensor->transform().setLocalPosition({0, 0, 3});
    auto* c = sensor->addComponent<pg::SphereCollider>();
    c->radius = 0.1f;
    c->isTrigger = true;
  });
  auto& w = world(game.scene());
  // The joint needs to be holding the ball at its starting place before the ball is pulled away;
  // otherwise there would be nothing to snap back to.
  game.frames(2);
  // Pulled away from where its joint holds it: the solve snaps it back, far
  // from where it was (standing still) heading.
  ball0->transform().setPosition({3, 2, 0});
  game.frames(1);
  const pg::Vec3 p = ball0->position();
  // Guards the test itself: had the solve left the ball near x = 3, the rays below would pass even
  // with stale bounds.
  ASSERT_LT(p.x, 3.0f - 0.4f) << "the solve moved it beyond its bounds";
  auto hit = w.raycast(p + pg::Vec3(0, 5, 0), {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, ball0);
  // Offset by the sensor's own local z of 3, so this ray comes down on the trigger and clear of
  // the ball.
  auto sensed = w.raycast(p + pg::Vec3(0, 5, 3), {0, -1, 0}, 10.0f);
  ASSERT_TRUE(sensed);
  EXPECT_EQ(sensed->gameObject()->name, "Sensor");
}
