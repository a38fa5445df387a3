/*
 * Runs the same random pile of bodies more than once in separate games and compares the final
 * poses byte by byte. Equal seeds must give equal bytes and a different seed must not, which shows
 * that the seed really reaches the scene. No stored result is involved, only runs within one
 * process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/platform/physics/JointedFigure.h"
#include "tests/platform/physics/PhysicsTestScene.h"

using namespace physics_test;
using testing_support::bareOptions;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// A pile of boxes and balls dropped at seeded random places onto two figures,
// with a force pushed each step: every body's pose after four seconds.
std::vector<float> runPile(uint64_t seed) {
  TestGameOptions o = bareOptions();
  o.seed = seed;
  TestGame game(o);
  std::vector<pg::Rigidbody*> bodies;
  game.loadBuilt("Pile", [&](pg::Scene& s) {
    floorBox(s, "Floor", kGroundLayer);
    for (int i = 0; i < 2; ++i) {
      Figure f = buildFigure(s, "Figure" + std::to_string(i), {2.0f * i, 0, 0}, kFigureLayer + i);
      bodies.insert(bodies.end(), f.bodies.begin(), f.bodies.end());
    }
    // Positions and sizes are drawn from the engine's own generator, which the seed option
    // controls; another source of randomness would break the repeat.
    pg::Random& r = s.engine().random();
    for (int i = 0; i < 30; ++i) {
      pg::Vec3 p(r.range(-2.0f, 4.0f), r.range(3.0f, 8.0f), r.range(-2.0f, 2.0f));
      bodies.push_back(i % 2 ? ball(s, "Ball", p, r.range(0.2f, 0.4f), 1) : box(s, "Box", p, pg::Vec3(r.range(0.3f, 0.6f)), 2));
    }
  });
  for (int f = 0; f < 240; ++f) {
    bodies[0]->addForce({30, 0, 0});
    game.frames(1);
  }
  std::vector<float> out;
  for (auto* b : bodies) {
    pg::Vec3 p = b->position();
    pg::Quat q = b->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

}  // namespace

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneAndSeedEndBitForBitTheSame) {
  std::vector<float> a = runPile(7), b = runPile(7);
  // The byte comparison reads a's length from both arrays, so the sizes must agree first.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  std::vector<float> c = runPile(8);
  EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0) << "another seed, another pile";
}
