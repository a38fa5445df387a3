// The hats each seat wears on its ragdoll and on its end-panel figure.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "outfits/RagdollHatPlacementTable.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/HatModels.h"
#include "tests/support/TestGame.h"

namespace {

using game::inGameCustomizationHats_4;
using testing_support::TestGame;

// Keys in seat order, so entry i belongs to seat i + 1. The colours inside the strings don't
// follow the seats: the second entry, sira2_blueguard, holds the hat of seat 2, which is red.
constexpr const char* kCommittedHat[] = {"sira2_bluepivot", "sira2_blueguard", "sira2_redpivot", "sira2_redguard"};

void expectNear(pg::Vec3 a, pg::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-6f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-6f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-6f) << what;
}

// Loads the map as the menu leaves it, without stepping a frame.
pg::Scene& loadMap(TestGame& g, std::string_view map, int people, std::array<int, 4> hats) {
  g.prefs().setInt("playerCount", people);
  g.prefs().setString("gameType", std::string(map));
  for (int i = 0; i < 4; ++i) g.prefs().setInt(kCommittedHat[i], hats[static_cast<size_t>(i)]);
  return g.load(std::string(map));
}

// Returns null when the head has no child named Head, which the broken-rig test relies on. The
// ragdoll reference and its Head have to exist, since both are dereferenced.
pg::Transform* ragdollPoint(pg::Scene& s, const game::Seat& seat) {
  auto* gc = s.findComponent<game::GameController>();
  auto* head = gc->ragdollRef(seat)->Head.get();
  return head->transform().find("Head");
}

// Looks through inactive objects as well, so it still works once the panel has been hidden. A
// missing dummy or link gives null, but Player_N itself must exist.
pg::Transform* figurePoint(pg::Scene& s, const game::Seat& seat) {
  pg::Transform* at = s.findIncludingInactive("Player_" + std::to_string(seat.index))->transform().find(
      std::string(seat.name) + "_NGui_Dummy");
  for (auto name : inGameCustomizationHats_4::kDummyHeadPath) at = at ? at->find(name) : nullptr;
  return at;
}

// The one hat under a point, or null when it wears none (and not more than one).
pg::Transform* hatOn(pg::Transform* point) {
  // A missing point counts as bare. With two or more children the expectation fails, yet the first
  // child is still returned so the test can go on.
  if (!point) return nullptr;
  EXPECT_LE(point->children().size(), 1u);
  return point->children().empty() ? nullptr : point->children().front();
}

// seatHatKeys is indexed from zero while seats count from one. This key is separate from the
// committed one: for a bot it holds the hat that was drawn.
int seatKey(TestGame& g, const game::Seat& seat) {
  return g.prefs().getInt(inGameCustomizationHats_4::seatHatKeys()[seat.index - 1].seatKey);
}

TEST(RagdollHats, PeoplesCommittedHatsGoOnTheRagdollsAndTheirFiguresAfterTheFirstFrame) {
  TestGame g;
  auto& s = loadMap(g, game::maps::KnockOut, 2, {3, 9, 18, 0});
  const auto& blue = game::seat(game::SeatColor::Blue);
  // Until the first frame has ended nothing is worn and the panel is up.
  ASSERT_NE(s.find("EndGamePanel"), nullptr);
  EXPECT_EQ(hatOn(ragdollPoint(s, blue)), nullptr);
  g.frames(1);

  EXPECT_EQ(g.prefs().getInt("sira2_bluepivot"), 3);
  const std::array<int, 4> expected{3, 9, 18, 0};
  for (const auto& seat : game::seats()) {
    SCOPED_TRACE(std::string(seat.name));
    if (seat.index > 1) {
      EXPECT_EQ(seatKey(g, seat), expected[static_cast<size_t>(seat.index - 1)]);
    }
    auto* worn = hatOn(ragdollPoint(s, seat));
    auto* shown = hatOn(figurePoint(s, seat));
    const int hat = expected[static_cast<size_t>(seat.index - 1)];
    if (hat == 0) {
      EXPECT_EQ(worn, nullptr);
      EXPECT_EQ(shown, nullptr);
      continue;
    }
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(shown, nullptr);
    // The suffix shows that the seat wears an instantiated copy. The source itself stays in the
    // list and is hidden at the end.
    EXPECT_EQ(worn->gameObject().name, "Hat_" + std::to_string(hat) + "(Clone)");
    const auto* row = game::ragdollHatPlacement(hat);
    expectNear(worn->localPosition(), row->localPosition, "position");
    expectNear(worn->localEulerAngles(), {0, 0, 0}, "rotation");
    // Hat 9 carries the table's scale; the others keep their source's world size.
    if (hat == 9)
      expectNear(worn->localScale(), {-0.02f, 0.02f, 0.02f}, "scale");
    else
      expectNear(worn->lossyScale(), pg::Vec3(scenes::kHatModelScale), "world scale");
    // The figure's copy repeats the ragdoll copy's local placement.
    expectNear(shown->localPosition(), worn->localPosition(), "figure position");
    expectNear(shown->localScale(), worn->localScale(), "figure scale");
    expectNear(shown->localEulerAngles(), {0, 0, 0}, "figure rotation");
    EXPECT_TRUE(worn->gameObject().activeSelf());
    EXPECT_TRUE(shown->gameObject().activeSelf());
  }
  // The dressing ends by hiding the panel and every source, hat 0's included.
  EXPECT_FALSE(s.findIncludingInactive("EndGamePanel")->activeSelf());
  auto* hats = s.findComponent<inGameCustomizationHats_4>();
  ASSERT_EQ(hats->hatsSource.size(), 20u);
  for (int k = 0; k < 20; ++k) {
    auto* source = hats->hatsSource[static_cast<size_t>(k)].get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->name, "Hat_" + std::to_string(k));
    EXPECT_FALSE(source->activeSelf()) << k;
  }
  // Hat 18 sits at the hat point itself.
  expectNear(hatOn(ragdollPoint(s, game::seat(game::SeatColor::Green)))->position(),
             ragdollPoint(s, game::seat(game::SeatColor::Green))->position(), "hat 18");
}

// The bots' hats as the two-draw rule takes them from the outfit stream.
std::array<int, 3> expectedBotHats(pg::Random stream) {
  // The stream comes in by value, so drawing here leaves the engine's own stream where it was. A
  // bot first draws 0 or 1, and draws a hat from 0 to 19 just when that gives 0. A first draw of 1
  // uses no second number, so the next bot's draws move up by one. The second draw may itself be
  // 0, which also means bare.
  std::array<int, 3> hats{};
  for (int& h : hats) h = stream.range(0, 2) == 0 ? stream.range(0, 20) : 0;
  return hats;
}

TEST(RagdollHats, OnePersonsBotsDrawTheirHatsAndDrawAgainOnEveryLoad) {
  testing_support::TestGameOptions options;
  options.seed = 7;
  TestGame g{options};
  std::array<int, 3> previous{-1, -1, -1};
  bool differed = false;
  for (int load = 0; load < 6; ++load) {
    SCOPED_TRACE(load);
    // Committed hats for the bot seats are not theirs to wear.
    auto& s = loadMap(g, game::maps::KnockOut, 1, {5, 11, 11, 11});
    // Copied after the load and before the frame, because the dressing draws during that frame.
    // Taken later, the copy would start past the numbers the bots used.
    const auto expected = expectedBotHats(g.engine().lookRandom());
    g.frames(1);
    for (int seat = 2; seat <= 4; ++seat) {
      const int hat = expected[static_cast<size_t>(seat - 2)];
      EXPECT_EQ(seatKey(g, game::seats()[static_cast<size_t>(seat - 1)]), hat) << seat;
      auto* worn = hatOn(ragdollPoint(s, game::seats()[static_cast<size_t>(seat - 1)]));
      EXPECT_EQ(worn != nullptr, hat != 0) << seat;
    }
    EXPECT_EQ(hatOn(ragdollPoint(s, game::seats()[0]))->gameObject().name, "Hat_5(Clone)");
    // One change across the six loads is enough. Consecutive loads may match by chance, for
    // instance when all three bots end up bare.
    if (load > 0 && expected != previous) differed = true;
    previous = expected;
  }
  EXPECT_TRUE(differed);
}

// A broken rig costs only its own seat the hat; the closing step always runs.
TEST(RagdollHats, AMissingLinkLeavesOnlyThatSeatBareAndStillHidesThePanel) {
  struct Case {
    const char* what;
    std::function<void(pg::Scene&)> breakIt;
    const char* logged;
  };
  const auto& red = game::seat(game::SeatColor::Red);
  const Case cases[] = {
      {"ragdoll hat point", [&](pg::Scene& s) { ragdollPoint(s, red)->gameObject().name = "Hat point"; },
       "has no \"Head\" child"},
      {"dummy bone",
       [&](pg::Scene& s) { figurePoint(s, red)->parent()->parent()->gameObject().name = "Chest"; },
       "lacks \"Spine\""},
      {"hat source",
       [](pg::Scene& s) {
         // The list is the route by which the dressing reaches a source. Once entry 9 is null the
         // renamed object can stay active, so the loop at the end skips it by name.
         auto& list = s.findComponent<inGameCustomizationHats_4>()->hatsSource;
         list[9]->name = "Lost hat";
         list[9] = nullptr;
       },
       "no source for hat 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    // With four people nobody's hat is drawn, and all four numbers are non-zero, so a bare head
    // points to the break. Red is seat 2 and wears hat 9, the hat whose source the third case
    // removes.
    auto& s = loadMap(g, game::maps::KnockOut, 4, {3, 9, 18, 4});
    c.breakIt(s);
    pg::Log::Capture log;
    g.frames(1);
    EXPECT_TRUE(log.contains(c.logged));
    for (const auto& seat : game::seats()) {
      if (seat.index == red.index) continue;
      EXPECT_NE(hatOn(ragdollPoint(s, seat)), nullptr) << seat.name;
      EXPECT_NE(hatOn(figurePoint(s, seat)), nullptr) << seat.name;
    }
    // In the first case the point was renamed, so the lookup gives null and there is nothing to
    // check. In the dummy bone case the ragdoll's point is intact and must still be bare: a seat
    // whose figure can't be dressed gets no ragdoll hat either.
    if (auto* point = ragdollPoint(s, red)) {
      EXPECT_EQ(hatOn(point), nullptr);
    }
    EXPECT_FALSE(s.findIncludingInactive("EndGamePanel")->activeSelf());
    for (auto* source : s.findIncludingInactive("HatSources")->transform().children()) {
      const auto& o = source->gameObject();
      if (o.name == "Lost hat") continue;
      EXPECT_FALSE(o.activeSelf()) << o.name;
    }
  }
}

}  // namespace
