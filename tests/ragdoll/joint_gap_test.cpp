// A running, turning or reversing ragdoll keeps its joints together: the two
// sides of every joint stay within centimetres of each other for a whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "ragdoll/APRController.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

using ragdoll_test::ragdollOf;

// Every joint gap of some bodies, once per frame.
struct Gaps {
  std::vector<float> all;
  float widest = 0;
  void add(const game::APRController& a) {
    for (int i = 1; i < game::apr::PartCount; ++i) {
      const float gap = a.APR_Parts[i]->getComponent<pg::ConfigurableJoint>()->anchorGap();
      all.push_back(gap);
      widest = std::max(widest, gap);
    }
  }
  float median() {
    std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
    return all[all.size() / 2];
  }
};

constexpr float kMostMedianGap = 0.05f;
constexpr float kMostGap = 0.15f;

class WholeGameJointGap : public ::testing::TestWithParam<uint64_t> {};

// One person on the keys, reversing and turning every 1.5 s, and three bots
// running their loop and chasing, on Combat for a minute after the countdown;
// and all four through the turn to their seat's facing at the spawn.
TEST_P(WholeGameJointGap, BotsThePersonAndTheSpawnTurnHoldTogether) {
  testing_support::TestGameOptions options;
  options.seed = GetParam();
  TestGame g{options};
  ragdoll_test::loadMapForOnePerson(g, game::maps::Combat);
  auto& input = pg::Input::of(g.engine());

  Gaps spawn, person, bots;
  while (g.time().time() < 2) {
    g.frames(1);
    for (auto& seat : game::seats()) spawn.add(*ragdollOf(g, seat.color));
  }
  const pg::Key keys[] = {pg::Key::W, pg::Key::S, pg::Key::A, pg::Key::D};
  int held = -1;
  while (g.time().time() < 65) {
    const int want = static_cast<int>(g.time().time() / 1.5) % 4;
    if (want != held) {
      if (held >= 0) input.releaseKey(keys[held]);
      held = want;
      input.pressKey(keys[held]);
    }
    g.frames(1);
    if (g.time().time() < 5) continue;  // the countdown
    person.add(*ragdollOf(g, SeatColor::Blue));
    for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow}) {
      ASSERT_TRUE(ragdollOf(g, c)->botMode_234Players);
      bots.add(*ragdollOf(g, c));
    }
  }
  EXPECT_LT(spawn.widest, kMostGap) << "spawn turn";
  EXPECT_LT(person.median(), kMostMedianGap) << "person";
  EXPECT_LT(person.widest, kMostGap) << "person";
  EXPECT_LT(bots.median(), kMostMedianGap) << "bots";
  EXPECT_LT(bots.widest, kMostGap) << "bots";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameJointGap, ::testing::Values(1u, 2u));

// The same scene and seed twice give the same bodies, to the bit.
TEST(RagdollDeterminism, TwoRunsOfOneSceneAndSeedEndBitIdentical) {
  auto run = [] {
    testing_support::TestGameOptions options;
    options.seed = 7;
    TestGame g{options};
    ragdoll_test::loadMapForOnePerson(g, game::maps::Combat);
    while (g.time().time() < 20) g.frames(1);
    std::vector<pg::Vec3> roots;
    for (auto& seat : game::seats()) roots.push_back(ragdollOf(g, seat.color)->Root->transform().position());
    return roots;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
}

}  // namespace
