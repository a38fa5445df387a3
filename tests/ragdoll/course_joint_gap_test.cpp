// The one-person courses played by one idle person and three bots, on eight
// seeds each: every game ends, no respawned body stays in the course's floor,
// and the bodies hold together through the courses' pads, launchers,
// obstacles and the bots' throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/physics/Joint.h"
#include "ragdoll/APRController.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

constexpr double kMostSeconds = 150;
constexpr float kMostJointGap = 0.3f;
constexpr uint64_t kSeeds = 8;
constexpr double kMostSecondsBelowTheFloor = 4;

struct CourseGame {
  bool over = false;
  float widestGap = 0;  // of the four bodies
  int respawns = 0;
  int respawnsLeftInTheFloor = 0;
};

float widestGap(const game::APRController& a) {
  float widest = 0;
  for (int part = 1; part < game::apr::PartCount; ++part)
    widest = std::max(widest, a.APR_Parts[part]->getComponent<pg::ConfigurableJoint>()->widestAnchorGap());
  return widest;
}

CourseGame playCourse(std::string_view map, uint64_t seed) {
  testing_support::TestGameOptions options;
  options.seed = seed;
  TestGame g{options};
  ragdoll_test::loadMapForOnePerson(g, map);
  auto* gc = g.find("_Scene")->getComponent<game::GameController>();
  std::array<game::APRController*, 4> bodies{};
  for (const auto& seat : game::seats()) bodies[seat.index - 1] = ragdoll_test::ragdollOf(g, seat.color);
  // A body below the floor (its top is y = 0) either falls on into the
  // out-of-bounds volume and is respawned within a couple of seconds, or is
  // stuck in the floor, as a body put back tumbling was.
  std::array<int, 4> seen{};
  std::array<double, 4> belowSince{-1, -1, -1, -1};
  std::array<bool, 4> counted{};
  CourseGame result;
  while (g.time().time() < kMostSeconds && !result.over) {
    g.frames(1);
    const double now = g.time().time();
    for (size_t i = 0; i < bodies.size(); ++i) {
      const bool below = bodies[i]->Root->transform().position().y < 0;
      if (bodies[i]->respawnCount != seen[i] || !below) {
        seen[i] = bodies[i]->respawnCount;
        belowSince[i] = -1;
        counted[i] = false;
        continue;
      }
      if (belowSince[i] < 0) belowSince[i] = now;
      if (!counted[i] && now - belowSince[i] > kMostSecondsBelowTheFloor && seen[i] > 0) {
        counted[i] = true;
        ++result.respawnsLeftInTheFloor;
      }
    }
    result.over = gc->gameController_GameOver;
  }
  for (auto* b : bodies) {
    result.widestGap = std::max(result.widestGap, widestGap(*b));
    result.respawns += b->respawnCount;
  }
  return result;
}

class CourseLongRun : public ::testing::TestWithParam<int> {};

TEST_P(CourseLongRun, GamesEndRespawnsStandAndBodiesHoldTogether) {
  const int slot = GetParam();
  const std::string_view map = game::maps::kOnePerson[slot - 1];
  std::vector<float> gaps;
  int respawns = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const CourseGame r = playCourse(map, seed);
    EXPECT_TRUE(r.over);
    EXPECT_EQ(r.respawnsLeftInTheFloor, 0);
    // Every seed holds the bound, not only most of them.
    EXPECT_LE(r.widestGap, kMostJointGap);
    gaps.push_back(r.widestGap);
    respawns += r.respawns;
  }
  std::cout << map << " widest joint gaps:";
  for (float g : gaps) std::cout << ' ' << g;
  std::cout << "; respawns " << respawns << '\n';
  // The bots fall off somewhere on every course, so the respawns are measured.
  EXPECT_GT(respawns, 0);
}

INSTANTIATE_TEST_SUITE_P(OnePersonCourses, CourseLongRun, ::testing::Range(1, 10),
                         [](const auto& info) { return "Slot" + std::to_string(info.param); });

}  // namespace
