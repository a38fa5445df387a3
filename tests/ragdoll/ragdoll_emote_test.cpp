// Emotes: the seats cheer in turn at the start, a tickle wiggles the torso with
// its sound, the party board has none, Combat has no idle sway; the menu
// puppet cheers from the menu's start and a tap tickles it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "match/MatchMaps.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "ragdoll/ARP_MenuPlayer.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/UiDriver.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;

pg::RecordingSink& sink(TestGame& g) { return *pg::AudioSystem::of(g.engine()).recorder(); }

// Game time of the first clip starting with prefix from the object, or -1.
double firstPlayed(TestGame& g, std::string_view prefix, const std::string& source) {
  for (auto& e : sink(g).events())
    if (e.source == source && e.clip.rfind(prefix, 0) == 0) return e.gameTime;
  return -1;
}
int playedCount(TestGame& g, std::string_view prefix) {
  int n = 0;
  for (auto& e : sink(g).events()) n += e.clip.rfind(prefix, 0) == 0;
  return n;
}

constexpr const char* kEmoteRoutines[] = {"bodyBenderNumerator", "bodyBenderReadyStartNumerator",
                                          "HappyNumeratorStarter", "HappyNumeratorLoop",
                                          "TickleNumeratorStarter", "bodyTickleNumerator"};

TEST(RagdollEmotes, TheSeatsFirstCheersComeAQuarterSecondApart) {
  TestGame game{ragdoll_test::arenaOptions()};
  const double loadedAt = game.time().time();
  game.loadBuilt("CheerArena", [](pg::Scene& s) {
    ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}},
                                 {SeatColor::Red, {3, 0, 0}},
                                 {SeatColor::Green, {-3, 0, 0}},
                                 {SeatColor::Yellow, {0, 0, 3}}});
  });
  game.scaledSeconds(1.5);
  const float delays[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (auto& seat : game::seats()) {
    SCOPED_TRACE(seat.name);
    const double at = firstPlayed(game, "happy_", seat.playerObjectName());
    ASSERT_GE(at, 0);
    EXPECT_NEAR(at - loadedAt, delays[seat.index - 1], 0.04);
  }
}

TEST(RagdollEmotes, ATickleWigglesTheTorsoWithItsSoundThenPauses) {
  TestGame game{ragdoll_test::arenaOptions()};
  game.loadBuilt("TickleArena", [](pg::Scene& s) { ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}}); });
  auto* blue = player(game, SeatColor::Blue);
  game.frames(1);
  const int before = playedCount(game, "tickle_");
  blue->startCoroutine("bodyTickleNumerator");
  EXPECT_EQ(playedCount(game, "tickle_"), before + 1);
  EXPECT_FALSE(blue->canTickle);
  float widest = 0;
  for (int i = 0; i < 40; ++i) {
    game.frames(1);
    widest = std::max(widest, std::abs(blue->bodyBendFactorRightLeftExtended));
  }
  EXPECT_GT(widest, 0.3f);
  EXPECT_LE(widest, 0.75f);
  // No second wiggle inside the first; the wiggle ends about 2.6 s in.
  blue->startCoroutine("bodyTickleNumerator");
  EXPECT_EQ(playedCount(game, "tickle_"), before + 1);
  game.scaledSeconds(2.2);
  EXPECT_TRUE(blue->canTickle);
  // A dead player does not tickle.
  blue->isPlayerAlive = false;
  blue->startCoroutine("bodyTickleNumerator");
  EXPECT_EQ(playedCount(game, "tickle_"), before + 1);
}

// The cheer and tickle loops keep cycling; each plays only its own sound, and a dead player neither.
TEST(RagdollEmotes, TheLoopsCheerAndTickleOnlyWhileAlive) {
  TestGame game{ragdoll_test::arenaOptions()};
  game.loadBuilt("LoopArena", [](pg::Scene& s) { ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}}); });
  auto* blue = player(game, SeatColor::Blue);
  game.scaledSeconds(2);  // past the start's cheers
  blue->stopCoroutine("HappyNumeratorLoop");
  const int happy = playedCount(game, "happy_"), tickles = playedCount(game, "tickle_");
  game.scaledSeconds(120);  // waits of 5.5 to 15 s, and a tickle on half the passes
  EXPECT_EQ(playedCount(game, "happy_"), happy) << "the tickle loop does not cheer";
  EXPECT_GT(playedCount(game, "tickle_"), tickles);
  // Dead from the start of the pass (a pass begun alive may still end in a cheer).
  blue->isPlayerAlive = false;
  blue->startCoroutine("HappyNumeratorLoop");
  const int deadHappy = playedCount(game, "happy_"), deadTickles = playedCount(game, "tickle_");
  game.scaledSeconds(25);
  EXPECT_EQ(playedCount(game, "happy_"), deadHappy);
  EXPECT_EQ(playedCount(game, "tickle_"), deadTickles);
  EXPECT_EQ(blue->runningCount("HappyNumeratorLoop"), 1);
  EXPECT_EQ(blue->runningCount("TickleNumeratorStarter"), 1);
  blue->isPlayerAlive = true;
  game.scaledSeconds(40);
  EXPECT_GT(playedCount(game, "happy_"), deadHappy);
}

TEST(RagdollEmotes, ThePartyBoardHasNoEmotesAndCombatNoIdleSway) {
  for (std::string_view map : {game::maps::Party, game::maps::Combat}) {
    SCOPED_TRACE(map);
    TestGame game;
    game.prefs().setInt("playerCount", 1);
    game.prefs().setString("gameType", std::string(map));
    game.load(std::string(map));
    game.scaledSeconds(1.5);
    const bool party = map == game::maps::Party;
    for (auto& seat : game::seats()) {
      auto* a = player(game, seat.color);
      ASSERT_NE(a, nullptr);
      int running = 0;
      for (const char* r : kEmoteRoutines) running += a->runningCount(r);
      if (party) {
        EXPECT_EQ(running, 0) << seat.name;
      } else {
        EXPECT_EQ(a->runningCount("bodyBenderNumerator"), 0) << seat.name;
        EXPECT_EQ(a->runningCount("TickleNumeratorStarter"), 1) << seat.name;
        EXPECT_GE(firstPlayed(game, "happy_", seat.playerObjectName()), 0) << seat.name;
      }
    }
    if (party) {
      EXPECT_EQ(playedCount(game, "happy_"), 0);
    }
  }
}

TEST(MenuPuppet, CheersFromTheMenusStartAndATapTicklesWithAPause) {
  TestGame game;
  game.prefs().setInt("inFirstLanguageSelected", 1);  // past the first-use panels
  game.load("MainMenu");
  game.frames(2);
  auto* puppetObject = game.scene().findIncludingInactive("ARP_MenuPlayer");
  ASSERT_NE(puppetObject, nullptr);
  auto* puppet = puppetObject->getComponent<game::ARP_MenuPlayer>();
  ASSERT_NE(puppet, nullptr);
  EXPECT_EQ(puppet->runningCount("HappyNumeratorLoop"), 1);
  testing_support::UiDriver ui(game);
  const auto first = ui.tap("ARP_MenuPlayer");
  ASSERT_TRUE(first);
  EXPECT_EQ(sink(game).count("tickle_1") + sink(game).count("tickle_2"), 1);
  game.scaledSeconds(1);
  ASSERT_TRUE(ui.tap("ARP_MenuPlayer"));
  EXPECT_EQ(sink(game).count("tickle_1") + sink(game).count("tickle_2"), 1) << "inside the 2 s pause";
  game.scaledSeconds(1.5);
  ASSERT_TRUE(ui.tap("ARP_MenuPlayer"));
  EXPECT_EQ(sink(game).count("tickle_1") + sink(game).count("tickle_2"), 2);
}

}  // namespace

// The figures' sounds are made while the map loads: the first hit in a game
// plays a clip that is already there.
TEST(RagdollSounds, AFiguresClipsAreMadeBeforeTheGameStarts) {
  TestGame game;
  game.prefs().setInt("playerCount", 1);
  game.prefs().setString("gameType", std::string(game::maps::Combat));
  game.load(std::string(game::maps::Combat));
  game.frames(1);
  auto& library = pg::AudioLibrary::of(game.engine());
  auto* a = player(game, SeatColor::Blue);
  ASSERT_NE(a, nullptr);
  int clips = 0;
  for (const auto* list : {&a->contactSounds, &a->painSounds, &a->walkieSound, &a->grabSound, &a->stunSound})
    for (const std::string& clip : *list) {
      EXPECT_TRUE(library.cached(clip)) << clip;
      ++clips;
    }
  EXPECT_GT(clips, 5);
}
