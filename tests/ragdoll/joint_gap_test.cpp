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
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"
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

// A body joined to another by a hand's grab (holding, or held) is a chain of
// two walking bodies. It is measured apart while the grab lasts, and again for
// a quarter second after it ends: a throw sends the released body spinning.
struct GrabLinks {
  std::array<double, 4> heldUntil{-1, -1, -1, -1}, releasedUntil{-1, -1, -1, -1};
  void update(TestGame& g) {
    const double now = g.time().time();
    for (auto& seat : game::seats()) {
      auto* a = ragdollOf(g, seat.color);
      for (auto* hand : {a->GrabLeft.get(), a->GrabRight.get()}) {
        if (!hand->grabJoint()) continue;
        heldUntil[seat.index - 1] = now;
        releasedUntil[seat.index - 1] = now + 0.25;
        if (auto* held = hand->lastGrabbedAPRController.get())
          if (const game::Seat* hs = game::seatByName(held->thisPlayerColor)) {
            heldUntil[hs->index - 1] = now;
            releasedUntil[hs->index - 1] = now + 0.25;
          }
      }
    }
  }
  bool held(TestGame& g, SeatColor c) const { return g.time().time() <= heldUntil[static_cast<int>(c) - 1]; }
  bool linked(TestGame& g, SeatColor c) const { return g.time().time() <= releasedUntil[static_cast<int>(c) - 1]; }
};

// The gaps of one game, by who was measured.
struct CombatMinute {
  Gaps spawn, person, bots, held;
  Gaps released;  // the quarter second after a grab: a throw's first spin is not bounded
  std::array<Gaps, 3> eachBot;  // Red, Green, Yellow, every frame
  bool stunned = false, botThrew = false;
};

// One person on the keys, reversing and turning every 1.5 s, and three bots
// running their loop, chasing, grabbing and throwing, on Combat for a minute
// after the countdown; and all four through the turn to their seat's facing at the spawn.
CombatMinute playCombatMinute(uint64_t seed) {
  testing_support::TestGameOptions options;
  options.seed = seed;
  TestGame g{options};
  const std::string map(game::maps::Combat);
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", map);
  g.load(map);
  // Bullet hits push at random; this measures grabs and throws, so the guns hold fire.
  ragdoll_test::holdBotFire(g);
  auto& input = pg::Input::of(g.engine());

  CombatMinute m;
  GrabLinks links;
  pg::Log::Capture log;
  while (g.time().time() < 2) {
    g.frames(1);
    for (auto& seat : game::seats()) m.spawn.add(*ragdollOf(g, seat.color));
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
    links.update(g);
    if (g.time().time() < 5) continue;  // the countdown
    auto pick = [&](SeatColor c, Gaps& otherwise) -> Gaps& {
      return links.held(g, c) ? m.held : links.linked(g, c) ? m.released : otherwise;
    };
    pick(SeatColor::Blue, m.person).add(*ragdollOf(g, SeatColor::Blue));
    for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow}) {
      EXPECT_TRUE(ragdollOf(g, c)->botMode_234Players);
      pick(c, m.bots).add(*ragdollOf(g, c));
      m.eachBot[static_cast<size_t>(c) - 2].add(*ragdollOf(g, c));
    }
  }
  m.stunned = log.contains("Ragdoll Stunned");
  m.botThrew = log.contains("bot auto release");
  return m;
}

class WholeGameJointGap : public ::testing::TestWithParam<uint64_t> {};

TEST_P(WholeGameJointGap, BotsThePersonAndTheSpawnTurnHoldTogether) {
  CombatMinute m = playCombatMinute(GetParam());
  // Grabs and throws happen in this game, so the split measures something.
  ASSERT_FALSE(m.held.all.empty());
  EXPECT_TRUE(m.stunned);
  EXPECT_TRUE(m.botThrew);
  // Held, holding, thrown or running: each bot's body is whole most of the time.
  for (auto& bot : m.eachBot) EXPECT_LT(bot.median(), kMostGap);
  EXPECT_LT(m.spawn.widest, kMostGap) << "spawn turn";
  EXPECT_LT(m.person.median(), kMostMedianGap) << "person";
  EXPECT_LT(m.person.widest, kMostGap) << "person";
  EXPECT_LT(m.bots.median(), kMostMedianGap) << "bots";
  EXPECT_LT(m.bots.widest, kMostGap) << "bots";
}

// Two walking bodies joined by a grab, one dragging the other: the holding arm
// and the held body stay whole while the grab lasts.
TEST_P(WholeGameJointGap, GrabbedAndGrabbingBodiesHoldTogether) {
  CombatMinute m = playCombatMinute(GetParam());
  ASSERT_FALSE(m.held.all.empty());
  EXPECT_LT(m.held.median(), kMostMedianGap);
  EXPECT_LT(m.held.widest, kMostGap);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameJointGap, ::testing::Values(1u, 2u));

// The same scene and seed twice give the same bodies, to the bit.
TEST(RagdollDeterminism, TwoRunsOfOneSceneAndSeedEndBitIdentical) {
  auto run = [] {
    testing_support::TestGameOptions options;
    options.seed = 7;
    TestGame g{options};
    const std::string map(game::maps::Combat);
    g.prefs().setInt("playerCount", 1);
    g.prefs().setString("gameType", map);
    g.load(map);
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
