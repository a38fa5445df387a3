/*
 * Checks what render components compute, without looking at pixels: mesh shape and winding, the
 * material a renderer draws with, particle counts, line points and shadow placement. The mesh and
 * bounds tests work on plain data. The others build a small scene inside the load callback, keep
 * pointers to its components, then change settings or let time pass and read the results. Those
 * pointers belong to the scene and must not outlive the test's game.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "tests/support/TestGame.h"

namespace {

using pg::PrimitiveType;
using pg::Vec3;

// The size is the expected extent of the mesh's bounds. A zero marks a flat shape and also chooses
// how its facing is tested.
struct PrimitiveCase {
  PrimitiveType type;
  Vec3 size;
};

// The editor's primitive sizes, and every triangle facing out of the shape
// (the window culls back faces, so an inward one would show a hole).
TEST(RenderMesh, PrimitivesHaveTheirSizesAndFaceOutward) {
  const PrimitiveCase cases[] = {
      {PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
      {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
      {PrimitiveType::Disc, {1, 0, 1}},
  };
  for (const auto& c : cases) {
    auto mesh = pg::Mesh::primitive(c.type);
    SCOPED_TRACE(pg::primitiveName(c.type));
    ASSERT_TRUE(mesh->valid());
    ASSERT_GT(mesh->triangleCount(), 0u);
    Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    Vec3 centre = mesh->bounds().center();
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const auto& a = mesh->vertices[mesh->indices[i]];
      const auto& b = mesh->vertices[mesh->indices[i + 1]];
      const auto& d = mesh->vertices[mesh->indices[i + 2]];
      // The cross product of two edges gives the side from which the corners run in the winding
      // order that counts as the front. Swapping two indices would reverse it.
      Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
      Vec3 mid = (a.position + b.position + d.position) / 3.0f;
      // Flat shapes face along their normal; solid ones away from their centre.
      Vec3 out = (c.size.x == 0 || c.size.y == 0 || c.size.z == 0) ? a.normal : mid - centre;
      // The strict comparison also rejects triangles with no area, whose cross product is zero.
      ASSERT_GT(glm::dot(n, out), 0) << "triangle " << i / 3 << " faces in";
    }
  }
}

TEST(RenderMesh, ComposedMeshesKeepPartsPlacedColouredAndFacingOut) {
  pg::MeshBuilder b;
  b.add(PrimitiveType::Box, {0, 0.5f, 0}, {2, 1, 4}, pg::identityQuat(), pg::Color::red());
  // A mirrored part (negative scale) would turn inside out without care.
  b.add(PrimitiveType::Cylinder, {1.5f, 0.5f, 1.5f}, {-0.6f, 0.2f, 0.6f}, pg::euler(0, 0, 90), pg::Color::blue());
  auto mesh = b.build("Car");
  ASSERT_TRUE(mesh->valid());
  EXPECT_EQ(mesh->name, "Car");
  const auto& box = *pg::Mesh::primitive(PrimitiveType::Box);
  // Parts are appended whole and in order, with no vertices merged. That is why the first vertex
  // is red and the last is blue, and why the wheel's indices start where the box's end.
  EXPECT_EQ(mesh->vertices.size(), box.vertices.size() + pg::Mesh::primitive(PrimitiveType::Cylinder)->vertices.size());
  EXPECT_EQ(mesh->vertices.front().color, pg::Color::red());
  EXPECT_EQ(mesh->vertices.back().color, pg::Color::blue());
  // The box alone sets these two limits. It is 1 high and centred at 0.5, so its bottom is at 0,
  // and 4 deep about 0, so it ends at z = 2. The wheel, of radius 0.3 about (0.5, 1.5) in y and z,
  // reaches only y = 0.2 and z = 1.8.
  EXPECT_NEAR(mesh->bounds().min.y, 0, 1e-4f);
  EXPECT_NEAR(mesh->bounds().max.z, 2, 1e-4f);
  // Each triangle of the mirrored wheel still winds about its outward normal.
  for (size_t i = box.indices.size(); i < mesh->indices.size(); i += 3) {
    const auto& a = mesh->vertices[mesh->indices[i]];
    const auto& c1 = mesh->vertices[mesh->indices[i + 1]];
    const auto& c2 = mesh->vertices[mesh->indices[i + 2]];
    Vec3 n = glm::cross(c1.position - a.position, c2.position - a.position);
    // Normals may differ between the corners of a curved side, so their sum stands for the whole
    // triangle. Scaling by a negative number reverses the winding, and this fails if the builder
    // does not turn it back.
    ASSERT_GT(glm::dot(n, a.normal + c1.normal + c2.normal), 0) << "triangle " << i / 3;
  }
}

// Bounds carried through a matrix are those of the eight corners each carried
// by the full product, to the last bit (the follow camera frames by them).
TEST(RenderMesh, TransformedBoundsAreTheCornersCarriedExactly) {
  // The box is uneven on every axis, so a mixed-up corner or sign changes the result.
  const pg::Bounds box{{-0.37f, -1.13f, 0.21f}, {0.59f, 0.83f, 1.71f}};
  const pg::Mat4 cases[] = {
      glm::translate(pg::Mat4(1.0f), Vec3(3.3f, -7.1f, 0.9f)),
      glm::translate(pg::Mat4(1.0f), Vec3(-12.7f, 4.4f, 31.3f)) * glm::mat4_cast(pg::angleAxis(37.3f, {0.3f, 0.9f, -0.2f})),
      glm::mat4_cast(pg::angleAxis(-141.7f, {1, 0.1f, 0.4f})) * glm::scale(pg::Mat4(1.0f), Vec3(1.7f, -0.3f, 2.9f)),
      glm::translate(pg::Mat4(1.0f), Vec3(0.123f, 98.7f, -5.55f)) * glm::mat4_cast(pg::angleAxis(77.7f, {0, 1, 0})) *
          glm::scale(pg::Mat4(1.0f), Vec3(0.31f, 0.77f, 1.13f)),
  };
  for (const pg::Mat4& m : cases) {
    pg::Bounds want;
    for (int i = 0; i < 8; ++i) {
      // The three bits of i pick the minimum or maximum for x, y and z. For example, i = 5 is
      // binary 101 and gives max x, min y, max z: (0.59, -1.13, 1.71).
      const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z};
      const Vec3 p = Vec3(m * pg::Vec4(corner, 1.0f));
      // The first corner starts both limits, so the values a new Bounds holds do not matter.
      want.min = i == 0 ? p : glm::min(want.min, p);
      want.max = i == 0 ? p : glm::max(want.max, p);
    }
    const pg::Bounds got = box.transformed(m);
    // Equality is exact, with no tolerance. A faster formula that adds or multiplies in another
    // order may round differently and fail here, even if it is right on paper.
    EXPECT_EQ(got.min, want.min);
    EXPECT_EQ(got.max, want.max);
  }
}

TEST(RenderMaterial, OwnMaterialIsACopyAndCopiedObjectsShareUntilAsked) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::GameObject *a = nullptr, *b = nullptr;
  auto shared = pg::makeMaterial(pg::Color::green());
  game.loadBuilt("Mat", [&](pg::Scene& s) {
    a = pg::createPrimitive(s, PrimitiveType::Box, "A", nullptr, {}, shared);
    b = pg::createPrimitive(s, PrimitiveType::Box, "B", nullptr, {}, shared);
  });
  auto* ra = a->getComponent<pg::MeshRenderer>();
  auto* rb = b->getComponent<pg::MeshRenderer>();
  // Asking for material() gives the renderer a copy of its own, and the change goes into that
  // copy. drawMaterial() only reports what is drawn, so checking it does not split the sharing.
  ra->material().color = pg::Color::red();
  EXPECT_EQ(shared->color, pg::Color::green()) << "the shared material is untouched";
  EXPECT_EQ(rb->drawMaterial()->color, pg::Color::green());
  EXPECT_EQ(ra->drawMaterial()->color, pg::Color::red());
  EXPECT_TRUE(ra->ownsMaterial());
  // A copy of A wears A's material until it asks for its own.
  auto* copy = game.scene().instantiate(*a);
  auto* rc = copy->getComponent<pg::MeshRenderer>();
  // The pointers themselves are equal, so the new object shares A's private material. The call to
  // material() below is what separates them.
  EXPECT_EQ(rc->drawMaterial(), ra->drawMaterial());
  rc->material().color = pg::Color::blue();
  EXPECT_EQ(ra->drawMaterial()->color, pg::Color::red());
  // Switched off renderers and inactive objects are not visible.
  rb->setEnabled(false);
  EXPECT_FALSE(rb->isVisible());
  a->setActive(false);
  EXPECT_FALSE(ra->isVisible());
  // The copy is an object of its own, so switching off A does not hide it.
  EXPECT_TRUE(rc->isVisible());
}

TEST(RenderMaterial, BonePartsWithoutAMaterialWearTheSkinsMaterial) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::MeshRenderer* part = nullptr;
  pg::SkinnedMeshRenderer* skin = nullptr;
  game.loadBuilt("Skin", [&](pg::Scene& s) {
    auto* body = s.create("Base_mesh");
    skin = body->addComponent<pg::SkinnedMeshRenderer>();
    skin->setSharedMaterial(pg::makeMaterial(pg::Color::yellow()));
    auto* bone = s.create("Neck_jnt", body);
    // This renderer gets a mesh but no material, and its bone is a child of the object that
    // carries the skin.
    part = bone->addComponent<pg::MeshRenderer>(pg::Mesh::primitive(PrimitiveType::Sphere));
  });
  ASSERT_NE(part->drawMaterial(), nullptr);
  EXPECT_EQ(part->drawMaterial()->color, pg::Color::yellow());
  // The skin changes to its own material after the part has already been drawn with the old one.
  // The part must look up the skin's current material each time, as a remembered pointer would
  // still give yellow.
  skin->material().color = pg::Color::red();
  EXPECT_EQ(part->drawMaterial()->color, pg::Color::red());
}

class RenderParticles : public ::testing::Test {
 protected:
  // Loads a one-object scene with an effect that emits 20 particles a second for one second, each
  // living half a second. The settings are made inside the load callback so that they are in place
  // before the first frame.
  pg::ParticleSystem* make(bool playOnAwake) {
    game.loadBuilt("Fx", [&](pg::Scene& s) {
      auto* o = s.create("Sparks");
      o->transform().setPosition({1, 2, 3});
      ps = o->addComponent<pg::ParticleSystem>();
      ps->playOnAwake = playOnAwake;
      ps->rateOverTime = 20;
      ps->startLifetime = 0.5f;
      ps->startSpeed = 4;
      ps->looping = false;
      ps->duration = 1;
    });
    return ps;
  }
  testing_support::TestGame game{testing_support::bareOptions()};
  pg::ParticleSystem* ps = nullptr;
};

TEST_F(RenderParticles, EmitAtTheirRateLiveTheirLifetimeAndEndAfterTheDuration) {
  make(true);
  game.realSeconds(0.25);
  EXPECT_TRUE(ps->isPlaying());
  // 20 a second for 0.25 s is 5. One either way allows for how emission falls across frames.
  EXPECT_NEAR(ps->particleCount(), 5, 1);
  for (const auto& p : ps->particles()) {
    EXPECT_LT(p.age, 0.5f);
    // Emitted around the object, moving along the cone.
    EXPECT_LT(glm::length(ps->worldPosition(p) - Vec3(1, 2, 3)), 0.5f + 4 * 0.26f);
  }
  game.realSeconds(0.5);
  // Rate 20 for a half-second lifetime: about 10 alive at any time.
  EXPECT_NEAR(ps->particleCount(), 10, 2);
  // This brings the time to 1.25 s, past the duration of 1 s. Particles born near the end are
  // still alive.
  game.realSeconds(0.5);
  EXPECT_FALSE(ps->isEmitting()) << "a one-off effect stops emitting after its duration";
  // At 1.85 s the last particles, born at about 1 s, have passed their half second, so the effect
  // is over as well as silent.
  game.realSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderParticles, PlayStopBurstAndDeactivation) {
  make(false);
  game.realSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 0) << "not playing on awake";
  ps->burstCount = 12;
  // With no steady rate, the count is exactly the burst.
  ps->rateOverTime = 0;
  ps->play();
  game.frames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  ps->stop();
  game.frames(1);
  EXPECT_EQ(ps->particleCount(), 12) << "stopping lets the living particles finish";
  ps->emit(3);
  // emit() adds at once, without a frame and although the effect is stopped: 12 + 3 = 15.
  EXPECT_EQ(ps->particleCount(), 15);
  ps->maxParticles = 16;
  ps->emit(10);
  // Only one of the ten fits under the limit of 16.
  EXPECT_EQ(ps->particleCount(), 16) << "never more than the maximum";
  ps->gameObject().setActive(false);
  EXPECT_EQ(ps->particleCount(), 0) << "a switched-off effect is cleared";
}

// Effects do not draw from the game's random numbers, so adding one changes no game outcome.
TEST(RenderParticleSeeds, AnEffectRepeatsWithItsSeedAndLeavesTheGamesRandomNumbersAlone) {
  // Each run has a fresh game, so the game's random numbers start from the same state. The number
  // drawn at the end shows whether the effect used any on the way.
  auto run = [](uint32_t seed, float& gameDraw) {
    testing_support::TestGame game(testing_support::bareOptions());
    pg::ParticleSystem* ps = nullptr;
    game.loadBuilt("Fx", [&](pg::Scene& s) {
      ps = s.create("Sparks")->addComponent<pg::ParticleSystem>();
      ps->randomSeed = seed;
      ps->shape = pg::ParticleShape::Sphere;
      // Variation gives the seed more to act on, so different seeds lead to different positions.
      ps->variation = 0.5f;
    });
    game.realSeconds(0.5);
    std::vector<Vec3> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    gameDraw = game.engine().random().value();
    return out;
  };
  float g1 = 0, g2 = 0, g3 = 0;
  auto a = run(7, g1), b = run(7, g2), c = run(8, g3);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The same half second without an effect gives the number to compare with. Had the effect taken
  // even one draw, g1 would be a later number in the sequence.
  testing_support::TestGame plain(testing_support::bareOptions());
  plain.loadBuilt("Empty", [](pg::Scene&) {});
  plain.realSeconds(0.5);
  float g0 = plain.engine().random().value();
  EXPECT_EQ(g1, g0);
  EXPECT_EQ(g3, g0);
}

TEST(RenderLines, PositionsOutOfRangeAreLoggedAndLocalLinesFollowTheObject) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::LineRenderer* lr = nullptr;
  game.loadBuilt("Line", [&](pg::Scene& s) {
    auto* o = s.create("Rope");
    o->transform().setPosition({10, 0, 0});
    lr = o->addComponent<pg::LineRenderer>();
  });
  lr->setPositionCount(2);
  lr->setPosition(0, {0, 0, 0});
  lr->setPosition(1, {0, 5, 0});
  pg::Log::Capture log;
  // With two positions the valid indices are 0 and 1. The bad index is logged and the negative
  // count leaves the two points as they were.
  lr->setPosition(2, {1, 1, 1});
  lr->setPositionCount(-3);
  EXPECT_TRUE(log.contains("no position 2"));
  EXPECT_EQ(lr->positionCount(), 2);
  // Points are in world space by default, so the object's place at x = 10 is not added until the
  // flag is cleared.
  EXPECT_EQ(lr->worldPositions()[1], Vec3(0, 5, 0));
  lr->useWorldSpace = false;
  EXPECT_EQ(lr->worldPositions()[1], Vec3(10, 5, 0));
  lr->startWidth = 0.2f;
  lr->endWidth = 0.6f;
  // Halfway between 0.2 and 0.6 is 0.4.
  EXPECT_NEAR(lr->widthAt(0.5f), 0.4f, 1e-5f);
  lr->loop = true;
  lr->setPositionCount(3);
  EXPECT_EQ(lr->worldPositions().size(), 4u) << "a loop returns to its first point";
}

TEST(RenderBlobShadow, LiesOnTheHighestFloorBelowAndFadesWithHeight) {
  testing_support::TestGame game(testing_support::bareOptions());
  pg::BlobShadow* shadow = nullptr;
  pg::GameObject* body = nullptr;
  game.loadBuilt("Shadow", [&](pg::Scene& s) {
    pg::createPrimitive(s, PrimitiveType::Plane, "Ground", nullptr, {});
    // Centred at 0.5 and 1 high, the table has its top at 1. The wall, centred at 2 and 4 high,
    // has its top at 4.
    pg::createPrimitive(s, PrimitiveType::Box, "Table", nullptr, {.position = {5, 0.5f, 0}, .scale = {2, 1, 2}});
    pg::createPrimitive(s, PrimitiveType::Box, "Wall", nullptr, {.position = {-3, 2, 0}, .scale = {1, 4, 1}});
    body = s.create("Player");
    // Its own parts are not its floor.
    pg::createPrimitive(s, PrimitiveType::Box, "Feet", body, {.position = {0, -0.9f, 0}, .scale = {0.5f, 0.2f, 0.5f}});
    // With the body at y = 1, the top of the feet is at 1 - 0.9 + 0.1 = 0.2. If they counted as
    // floor, the shadow would lie there and not at 0.02.
    shadow = body->addComponent<pg::BlobShadow>();
  });
  // Moves the body and asks for the placement straight away. No frame runs, so the answer must
  // come from the current transforms.
  auto at = [&](Vec3 p) {
    body->transform().setPosition(p);
    return shadow->placement();
  };
  auto onGround = at({0, 1, 0});
  ASSERT_TRUE(onGround.has_value());
  EXPECT_NEAR(onGround->position.y, 0.02f, 1e-4f);
  auto onTable = at({5, 2, 0});
  ASSERT_TRUE(onTable.has_value());
  // The shadow is lifted 0.02 above the surface it lies on, here the table top at 1.
  EXPECT_NEAR(onTable->position.y, 1.02f, 1e-4f);
  // Beside a tall wall (inside its footprint but below its top): the wall is no floor.
  auto byWall = at({-3, 1, 0});
  ASSERT_TRUE(byWall.has_value());
  EXPECT_NEAR(byWall->position.y, 0.02f, 1e-4f);
  auto high = at({0, 6, 0});
  ASSERT_TRUE(high.has_value());
  EXPECT_LT(high->opacity, onGround->opacity);
  EXPECT_LT(high->radius, onGround->radius);
  EXPECT_FALSE(at({0, 20, 0}).has_value()) << "too high to show";
}

}  // namespace
