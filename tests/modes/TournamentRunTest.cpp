// Whole tournaments by taps, as long as a person would play them: the fee,
// a country, each match started from the bracket and left by the pause
// menu, the bracket reopening by itself in the menu, and the claimed prize.
#include <gtest/gtest.h>

#include "match/GameController.h"
#include "tests/modes/TournamentSupport.h"

using namespace tournament_test;
using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

constexpr int kStartGold = 1000;

game::GameController& match(TestGame& g) {
  auto* gc = g.scene().findComponent<game::GameController>();
  if (!gc) throw std::runtime_error("no match controller in " + g.scene().name());
  return *gc;
}

void enterTier1(TestGame& g, UiDriver& ui) { tournament_test::enterTier1(g, ui, kStartGold); }

// The bracket's match button, the hat screen's Start, and the match's countdown.
void playFromBracket(TestGame& g, UiDriver& ui, const char* matchButton) {
  ASSERT_TRUE(ui.tap(matchButton));
  g.scaledSeconds(0.5);
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() == "_1Player_Map_1"; }, 60));
  ASSERT_TRUE(g.stepUntil([&] { return match(g).GAMESTARTED_; }, 60 * 10));
}

// Pause, the menu button, and yes to leaving the tournament game.
void leaveMatch(TestGame& g, UiDriver& ui) {
  ASSERT_TRUE(ui.tap("pauseButton"));
  g.realSeconds(0.6);
  ASSERT_TRUE(ui.tap("menuButton"));
  g.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("areYouSureExit_TounamentPanel/yesButton"));
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() == "MainMenu"; }, 120));
  g.frames(1);
  EXPECT_TRUE(menu_test::menu(g).inFixtureOpenFlag) << "the bracket reopens by itself";
}

void claim(TestGame& g, UiDriver& ui, int prize) {
  g.scaledSeconds(7.1);
  auto& t = tournament(g);
  ASSERT_EQ(offerName(t.offer()), std::string("reward"));
  EXPECT_EQ(t.offeredPrize(), prize);
  ASSERT_TRUE(ui.tap("getRewardButton"));
  g.scaledSeconds(1.5);
}

}  // namespace

TEST(TournamentLongRun, ALostSemiFinalPaysAQuarterOfTheRunnerUpPrize) {
  TestGame g;
  UiDriver ui(g);
  enterTier1(g, ui);
  g.scaledSeconds(1.2);
  playFromBracket(g, ui, "fiksturStartbuttonMatch1");
  auto& p = g.prefs();
  EXPECT_EQ(p.getInt("isItAlreadyDone_aTournamentModeGame"), 1);
  // The person sits still; the bots play to the clock.
  ASSERT_TRUE(g.stepUntil([&] { return match(g).endReported(); }, 60 * 200));
  EXPECT_NE(match(g).winner(), "Blue");
  EXPECT_EQ(p.getInt("tournament_firstMatch_Status"), 0) << "a draw or a bot's win counts as lost";
  EXPECT_EQ(p.getInt("currentGold_"), kStartGold - 250) << "a tournament match pays nothing";
  leaveMatch(g, ui);
  claim(g, ui, 25);
  EXPECT_EQ(p.getInt("currentGold_"), kStartGold - 250 + 25);
  EXPECT_EQ(p.getInt("is_in_tournament"), 0);
  EXPECT_FALSE(menu_test::menu(g).inFixtureOpenFlag);
}

TEST(TournamentLongRun, TwoWonMatchesPayTheAwardAndKeepTheOtherFinalist) {
  TestGame g;
  UiDriver ui(g);
  enterTier1(g, ui);
  auto& p = g.prefs();
  g.scaledSeconds(1.2);
  playFromBracket(g, ui, "fiksturStartbuttonMatch1");
  match(g)._GameController_GameEndFunction("Blue");
  EXPECT_EQ(p.getInt("tournament_firstMatch_Status"), 1);
  leaveMatch(g, ui);
  const int otherFinalist = p.getInt("sagAltKazanan");
  g.scaledSeconds(2.6);
  EXPECT_EQ(offerName(tournament(g).offer()), std::string("match2"));

  playFromBracket(g, ui, "fiksturStartbuttonMatch2");
  EXPECT_EQ(p.getInt("sagAltKazanan"), otherFinalist) << "the final does not redraw the other semi-final";
  match(g)._GameController_GameEndFunction("Blue");
  EXPECT_EQ(p.getInt("tournament_secondMatch_Status"), 1);
  leaveMatch(g, ui);
  EXPECT_EQ(p.getInt("sagAltKazanan"), otherFinalist);
  // The other finalist's flag is the one in the final beside the person's.
  g.scaledSeconds(5.5);
  const size_t row = otherFinalist != 0 ? 3 : 2;
  EXPECT_FLOAT_EQ(tournament(g).cflag_rows[row]->transform().localPosition().y, 60);
  claim(g, ui, 400);
  EXPECT_EQ(p.getInt("currentGold_"), kStartGold - 250 + 400);
  EXPECT_EQ(p.getInt("tournament_1completed_1time"), 1);
  EXPECT_EQ(p.getInt("is_in_tournament"), 0);
}
