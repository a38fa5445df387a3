// Games whose identical bots once gave the same winner on every seed, or that
// nobody scored in: the start places are fair, the grid of the single-lap race
// is drawn, and on the range the bot seats shoot and a person's taps hit.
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
#include "tests/support/UiDriver.h"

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

// A person fires by pressing the stick; the rider turns where it stands, so
// taps toward the targets score for Blue well above what strays bring.
TEST(FairStarts, RangePersonTappingTowardTheTargetsScores) {
  auto blueScore = [](bool taps) {
    TestGame g;
    startScene(g, "_234Players_Map_5_ShootingRange");
    auto* gc = g.scene().findComponent<game::GameController>();
    if (!gc) return -1;
    g.scaledSeconds(6);
    testing_support::UiDriver ui(g);
    for (int i = 0; i < 30; ++i) {
      if (taps && !ui.dragStick("Joystick_Blue", {0, 1}, 0.2)) return -1;
      g.frames(taps ? 60 : 72);
    }
    return gc->shootingRange1_Score;
  };
  const int idle = blueScore(false), tapping = blueScore(true);
  ASSERT_GE(idle, 0);
  ASSERT_GE(tapping, 0) << "the stick could not be pushed";
  EXPECT_GT(tapping, 3 * idle + 50) << "idle " << idle << ", tapping " << tapping;
}

}  // namespace
