// Games whose identical bots once gave the same winner on every seed, or never
// scored: the start places are fair, the grid of the single-lap race is drawn,
// and the range's bot seats shoot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "match/GameController.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

TestGame* startScene(TestGame& g, const std::string& scene) {
  g.prefs().setInt("currentSelectedBots_Status", 1);
  scenes::handOver(g.engine(), scene, 1);
  g.load(scene);
  return &g;
}

// The first seat to board wins the Street game: the bus waits as far from every start.
TEST(FairStarts, StreetBusIsAsFarFromEverySeatsStart) {
  TestGame g;
  startScene(g, "Street");
  g.frames(2);
  auto* board = g.find("busBody");
  ASSERT_NE(board, nullptr);
  const auto* box = board->getComponent<pg::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const pg::Vec3 c = board->transform().position();
  const pg::Vec3 half = box->size * 0.5f;
  float nearest = 1e9f, farthest = 0;
  for (int n = 1; n <= 4; ++n) {
    auto* figure = g.find("Steal_" + std::to_string(n));
    ASSERT_NE(figure, nullptr);
    const pg::Vec3 p = figure->transform().position();
    // Ground distance to the edge of the board trigger.
    const float dx = std::max(0.0f, std::abs(p.x - c.x) - half.x), dz = std::max(0.0f, std::abs(p.z - c.z) - half.z);
    const float d = std::hypot(dx, dz);
    nearest = std::min(nearest, d);
    farthest = std::max(farthest, d);
  }
  EXPECT_LT(farthest - nearest, 0.5f) << "one seat starts closer to the bus";
}

// One lap decides the MonsterTrucks map and the bots drive one line, so a fixed
// grid hands every race to the same seat: the seeds draw different grids.
TEST(FairStarts, MonsterTrucksMapGridDiffersBetweenSeeds) {
  std::set<std::string> grids;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    testing_support::TestGameOptions options;
    options.seed = seed;
    TestGame g{options};
    startScene(g, "_234Players_Map_12_MonsterTrucks");
    std::string order;
    for (const char* name : {"bluePlayer_Pos_Ref", "redPlayer_Pos_Ref", "greenPlayer_Pos_Ref", "yellowPlayer_Pos_Ref"}) {
      auto* ref = g.find(name);
      ASSERT_NE(ref, nullptr) << name;
      const pg::Vec3 p = ref->transform().position();
      order += std::to_string(static_cast<int>(std::lround(p.x * 10))) + "," +
               std::to_string(static_cast<int>(std::lround(p.z * 10))) + ";";
    }
    grids.insert(order);
  }
  EXPECT_GT(grids.size(), 1u);
}

// The range's bot seats read no key, so their fire routine is what scores for them.
TEST(FairStarts, RangeBotSeatsScoreOnTheirOwn) {
  TestGame g;
  startScene(g, "_234Players_Map_5_ShootingRange");
  auto* gc = g.scene().findComponent<game::GameController>();
  ASSERT_NE(gc, nullptr);
  g.scaledSeconds(30);
  EXPECT_GT(gc->shootingRange2_Score + gc->shootingRange3_Score + gc->shootingRange4_Score, 0);
}

}  // namespace
