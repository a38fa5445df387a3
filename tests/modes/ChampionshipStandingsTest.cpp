// The standings of a series across its game scenes: points per game, the
// hand-over to the next game, and the champion after the last one.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "modes/ChampionshipInGameHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "tests/match/MatchFixture.h"
#include "tests/modes/ChampionshipSupport.h"

using championship_test::gameIdKey;
using championship_test::pointsKey;
using match_test::Match;

namespace {

// Seeds a random series whose ids 58, 65 and 64 load maps 4, 11 and 10. The count left picks the
// next id: with 3 left before a game, 2 remain after it and the second id follows. Seats 3 and 4
// get no name here.
void series(pg::Preferences& p, int remaining) {
  p.setInt("championshipMode", 1);
  p.setInt("championshipMode_GameCount", remaining);
  p.setInt(gameIdKey(1), 58);
  // The second game runs to its clock with people standing still.
  p.setInt(gameIdKey(2), 65);
  p.setInt(gameIdKey(3), 64);
  p.setString("localUsername_Player1", "Ann");
  p.setString("localUsername_Player2", "Bob");
}

// Index 0 is seat 1, so the points of Red, seat 2, stand at index 1.
std::array<int, 4> points(pg::Preferences& p) {
  return {p.getInt(pointsKey(1)), p.getInt(pointsKey(2)), p.getInt(pointsKey(3)), p.getInt(pointsKey(4))};
}

bool figure(Match& m, int seat, const char* parameter) {
  auto* root = m.game.scene().findIncludingInactive("Player_" + std::to_string(seat));
  return root->transform().find("SumoGuy")->gameObject().getComponent<pg::Animator>()->getBool(parameter);
}

// One frame at time scale 1.4 is 1.4 / 60, about 0.0233 scaled seconds; the millionth on top
// absorbs rounding.
constexpr double kFrame = 1.4 / 60 + 1e-6;

}  // namespace

TEST(ChampionshipStandings, RedDrawRedOverThreeScenesMakesRedTheChampion) {
  Match m("_234Players_Map_4_Chicken", 2, [](pg::Preferences& p) { series(p, 3); });
  auto& p = m.game.prefs();
  struct Game {
    const char* scene;
    const char* winner;
    std::array<int, 4> after;
    const char* next;  // "" ends the series
  };
  // Points add up over the scenes: Red goes to 5, then 5 + 2 = 7 with the draw, then 7 + 5 = 12,
  // while the others keep the 2 from the draw.
  const Game games[] = {{"_234Players_Map_4_Chicken", "Red", {0, 5, 0, 0}, "_234Players_Map_11_Steal"},
                        {"_234Players_Map_11_Steal", "Draw", {2, 7, 2, 2}, "_234Players_Map_10_KnockOut"},
                        {"_234Players_Map_10_KnockOut", "Red", {2, 12, 2, 2}, ""}};
  for (const Game& game : games) {
    SCOPED_TRACE(game.scene);
    ASSERT_EQ(m.game.scene().name(), game.scene);
    // The controller belongs to the scene, so the pointer must be fetched anew after each load;
    // the old one would refer to an object of the scene just left.
    m.gc = m.game.scene().findComponent<game::GameController>();
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction(game.winner);
    ASSERT_TRUE(m.game.stepUntil([&] { return points(p) == game.after; }, 600));
    // Taken on the first frame that shows the new points, as the zero for both hand-over times:
    // the notice by 0.5 s and the next scene at 4 s.
    const double pointsAt = m.game.time().time();
    EXPECT_EQ(game::fx::text(m.game.scene().find("cs_Player2_Score")), std::to_string(game.after[1]));
    if (*game.next) {
      m.game.scaledSeconds(0.5 + kFrame);
      EXPECT_NE(m.game.scene().find("nextGameStartingText"), nullptr);
      ASSERT_TRUE(m.game.stepUntil([&] { return m.game.scene().name() != game.scene; }, 600));
      EXPECT_NEAR(m.game.time().time() - pointsAt, 4.0, 2 * kFrame) << "the next game follows the points";
      EXPECT_EQ(m.game.scene().name(), game.next);
    }
  }
  EXPECT_EQ(p.getInt("championshipMode_GameCount"), 0);
  auto* line = m.game.scene().find("lastChampWinner");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(game::fx::text(line), "Bob Wins");
  EXPECT_TRUE(figure(m, 2, "Victory"));
  EXPECT_TRUE(figure(m, 1, "Defeated"));
  EXPECT_EQ(m.game.scene().find("champonshipText")->transform().localPosition(), pg::Vec3(10000, 10000, 10000));
  m.game.realSeconds(1.0);  // the widget moves run on real time
  auto* back = m.game.scene().find("menuButtonEndGame");
  EXPECT_EQ(back->transform().localPosition(), pg::Vec3(0, -254, 0));
  EXPECT_EQ(back->transform().localScale(), pg::Vec3(1.32f, 1.32f, 1.32f));
  // Longer than the 4 seconds a hand-over takes, so a load started by mistake would show.
  m.game.scaledSeconds(6.0);
  EXPECT_EQ(m.game.scene().name(), "_234Players_Map_10_KnockOut") << "nothing follows the last game";
}

// Each seat starts at 4 and the draw adds 2, so all four end at 6 and share the top place. Every
// seat then shows the victory pose, none the defeated one, and a word for the draw stands in place
// of a champion's name.
TEST(ChampionshipStandings, AllDrawsTieEverySeatAndSayTheDrawWordOfTheLanguage) {
  struct Case {
    const char* language;
    const char* word;
  };
  for (const Case& c : {Case{"English", "Draw"}, Case{"French", "gleich"}, Case{"Turkish", "Berabere"}}) {
    SCOPED_TRACE(c.language);
    Match m("_234Players_Map_6_RunAway", 2, [&](Match& mm) {
      mm.game.engine().settings().set("language", c.language);
      // With one game left, a single result ends the series.
      series(mm.game.prefs(), 1);
      for (int s = 1; s <= 4; ++s) mm.game.prefs().setInt(pointsKey(s), 4);  // two drawn games before
    });
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction("Draw");
    ASSERT_TRUE(m.game.stepUntil([&] { return m.game.prefs().getInt("championshipMode_GameCount") == 0; }, 600));
    for (int s = 1; s <= 4; ++s) {
      EXPECT_EQ(m.game.prefs().getInt(pointsKey(s)), 6) << s;
      EXPECT_TRUE(figure(m, s, "Victory")) << s;
      EXPECT_FALSE(figure(m, s, "Defeated")) << s;
    }
    EXPECT_EQ(game::fx::text(m.game.scene().find("lastChampWinner")), c.word);
    EXPECT_EQ(m.game.scene().find("cs_Player1_Score")->getComponent<pg::Label>()->color, pg::Color::green());
  }
}

// Two results reach the same scene's standings. If the second counted, Blue would score too, the
// count would fall to 1 and the hand-over would go to KnockOut, the third game.
TEST(ChampionshipStandings, OneResultPerGameScene) {
  Match m("_234Players_Map_4_Chicken", 2, [](pg::Preferences& p) { series(p, 3); });
  m.started();
  auto* standings = m.gc->CSH.get();
  ASSERT_NE(standings, nullptr);
  pg::Log::Capture log;
  standings->handleCsStatementStatus("Red", 2);
  standings->handleCsStatementStatus("Blue", 2);
  auto& p = m.game.prefs();
  EXPECT_EQ(points(p), (std::array<int, 4>{0, 5, 0, 0}));
  EXPECT_EQ(p.getInt("championshipMode_GameCount"), 2);
  EXPECT_TRUE(log.contains("already in"));
  // One hand-over: the second game of the series, not the third.
  m.game.scaledSeconds(4.1);
  EXPECT_EQ(m.game.scene().name(), "_234Players_Map_11_Steal");
}
