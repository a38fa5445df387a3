// A tournament played from the home screen by taps and keys alone: the
// person runs the first match's course holding the forward key and wins it,
// stands still through the final and loses it, leaves each match by the pause
// menu's leave prompt, and claims the runner-up prize on the bracket.
#include <gtest/gtest.h>

#include "match/GameController.h"
#include "platform/input/Input.h"
#include "tests/modes/TournamentSupport.h"

using namespace tournament_test;
using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

constexpr int kStartGold = 1000;

game::GameController* match(TestGame& g) { return g.scene().findComponent<game::GameController>(); }

void playFromBracket(TestGame& g, UiDriver& ui, const char* matchButton) {
  ASSERT_TRUE(ui.tap(matchButton));
  g.scaledSeconds(0.5);
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() != "MainMenu"; }, 120));
  ASSERT_TRUE(g.stepUntil([&] { return match(g) && match(g)->GAMESTARTED_; }, 60 * 10));
}

// The leave prompt is the way out of a tournament match, over or not.
void leaveByThePrompt(TestGame& g, UiDriver& ui) {
  ASSERT_TRUE(ui.tap("pauseButton"));
  g.realSeconds(0.6);
  ASSERT_TRUE(ui.tap("menuButton"));
  g.realSeconds(0.4);
  EXPECT_EQ(ui.labelPlainText("areYouSureExit_TounamentPanel/Text"), "Leave the tournament game?");
  ASSERT_TRUE(ui.tap("areYouSureExit_TounamentPanel/yesButton"));
  ASSERT_TRUE(g.stepUntil([&] { return g.scene().name() == "MainMenu"; }, 120));
}

}  // namespace

TEST(TournamentWalkLongRun, EnteredByTapsOneMatchWonOneLostAndTheRunnerUpPrizeClaimed) {
  TestGame g;
  UiDriver ui(g);
  auto& p = g.prefs();
  enterTier1(g, ui, kStartGold);
  if (HasFatalFailure()) return;
  EXPECT_EQ(p.getInt("is_in_tournament"), 1);
  g.scaledSeconds(1.2);

  // The semi-final: forward along the course, held until the game is over.
  playFromBracket(g, ui, "fiksturStartbuttonMatch1");
  auto& in = pg::Input::of(g.engine());
  in.pressKey(pg::Key::W);
  ASSERT_TRUE(g.stepUntil([&] { return match(g)->endReported(); }, 60 * 200));
  in.releaseKey(pg::Key::W);
  EXPECT_EQ(match(g)->winner(), "Blue");
  EXPECT_EQ(p.getInt("tournament_firstMatch_Status"), 1);
  g.scaledSeconds(2.0);
  leaveByThePrompt(g, ui);
  g.scaledSeconds(2.6);
  EXPECT_EQ(offerName(tournament(g).offer()), std::string("match2"));

  // The final: the person stands still and the bots take it. The game keeps
  // running after its end; leaving is the person's own choice.
  playFromBracket(g, ui, "fiksturStartbuttonMatch2");
  ASSERT_TRUE(g.stepUntil([&] { return match(g)->endReported(); }, 60 * 200));
  EXPECT_NE(match(g)->winner(), "Blue");
  g.scaledSeconds(6.0);
  EXPECT_NE(g.scene().name(), "MainMenu") << "a lost match loads nothing by itself";
  EXPECT_EQ(p.getInt("tournament_secondMatch_Status"), 0) << "a loss writes nothing";
  leaveByThePrompt(g, ui);

  g.scaledSeconds(7.1);
  ASSERT_EQ(offerName(tournament(g).offer()), std::string("reward"));
  EXPECT_EQ(tournament(g).offeredPrize(), 100);
  ASSERT_TRUE(ui.tap("getRewardButton"));
  g.scaledSeconds(1.5);
  EXPECT_EQ(p.getInt("currentGold_"), kStartGold - 250 + 100);
  EXPECT_EQ(p.getInt("is_in_tournament"), 0);
}
