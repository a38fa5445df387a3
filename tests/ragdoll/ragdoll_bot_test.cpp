// Ragdoll bots: running to their target, the chase windows, and the faults a
// bot must not fall into (no target placed, a dead quarry).
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;
using testing_support::TestGameOptions;

// Height is dropped so that distances run along the ground and the root's height above it does not
// count.
pg::Vec3 flat(pg::Vec3 v) { return {v.x, 0, v.z}; }

struct BotFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions(7)};
  game::APRController* blue = nullptr;
  game::APRController* red = nullptr;
  void load(pg::Vec3 bluePos, pg::Vec3 redPos) {
    game.loadBuilt("RagdollBots", [=](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Blue, bluePos}, {SeatColor::Red, redPos}});
      s.create("RedTarget")->transform().setPosition({12, 0, 12});
      s.create("RedChaser");
    });
    blue = player(game, SeatColor::Blue);
    red = player(game, SeatColor::Red);
    // The run target is not set here: each test assigns RedTarget itself, and one of them needs it
    // missing at first.
    red->thisPlayer_nextTargetChaser = game.find("RedChaser");
  }
};

TEST_F(BotFixture, RunsToItsTargetAndWritesItsStickKeys) {
  load({-20, 0, -20}, {0, 0, 0});
  red->thisPlayer_nextTarget = game.find("RedTarget");
  red->botMode = true;
  game.scaledSeconds(0.5);
  // The keys hold the negated unit direction toward the target.
  EXPECT_NEAR(game.prefs().getFloat("joystickRed_X"), -0.707f, 0.1f);
  // From the origin to (12, 0, 12) the unit direction is 0.707 on both x and z, so both keys read
  // about -0.707.
  EXPECT_NEAR(game.prefs().getFloat("joystickRed_Y"), -0.707f, 0.1f);
  EXPECT_TRUE(red->WalkForward);
  const float start = glm::length(flat(red->Root->transform().position()) - pg::Vec3(12, 0, 12));
  bool reached = game.stepUntil(
      [&] { return glm::length(flat(red->Root->transform().position()) - pg::Vec3(12, 0, 12)) < 2.5f; }, 6 * 60);
  EXPECT_TRUE(reached) << "started " << start << " away";
}

TEST_F(BotFixture, WithoutARunTargetItStandsAndWaitsWithOneLogLine) {
  load({-20, 0, -20}, {0, 0, 0});
  // Capturing starts before the bot mode is switched on, or the one line could be missed.
  pg::Log::Capture log;
  red->botMode_234Players = true;
  game.scaledSeconds(1);
  const pg::Vec3 before = red->Root->transform().position();
  game.scaledSeconds(3);
  EXPECT_LT(glm::length(flat(red->Root->transform().position() - before)), 0.5f);
  int lines = 0;
  for (auto& l : log.lines()) lines += l.find("no run target") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // Once a target is placed, it runs.
  red->thisPlayer_nextTarget = game.find("RedTarget");
  // before still holds the spot where the bot stood waiting, so the distance below measures the
  // run that the new target set off.
  game.scaledSeconds(1.5);
  EXPECT_GT(glm::length(flat(red->Root->transform().position() - before)), 3.0f);
}

TEST_F(BotFixture, ChaseWindowsOpenAndCloseOnTheirTimes) {
  load({30, 0, 30}, {0, 0, 0});
  red->thisPlayer_nextTarget = game.find("RedTarget");
  red->botMode = true;
  // Closed from creation for 10 to 15 s, then open 1 to 4 s, repeating.
  EXPECT_FALSE(red->isAroundPlayer_CheckFlag2);
  double opened = -1, closed = -1;
  // The latest close is at 15 + 4 = 19 s, so 25 s of frames are enough for one full window; the
  // loop stops as soon as it has closed.
  for (int i = 0; i < 25 * 60 && closed < 0; ++i) {
    game.frames(1);
    const double t = game.time().time();
    if (opened < 0 && red->isAroundPlayer_CheckFlag2) opened = t;
    if (opened >= 0 && !red->isAroundPlayer_CheckFlag2) closed = t;
  }
  ASSERT_GE(opened, 0);
  EXPECT_GE(opened, 10.0 - 0.05);
  EXPECT_LE(opened, 15.0 + 0.05);
  ASSERT_GE(closed, 0);
  EXPECT_GE(closed - opened, 1.0 - 0.05);
  EXPECT_LE(closed - opened, 4.0 + 0.05);
}

TEST_F(BotFixture, ChasesANearbyLivePlayerForTwoAndAHalfSecondsButNeverADeadOne) {
  load({2, 0, 0}, {0, 0, 0});
  red->thisPlayer_nextTarget = game.find("RedTarget");
  red->botMode = true;
  game.frames(1);
  blue->isPlayerAlive = false;
  // Force the window open: a dead Blue within reach is not chased.
  red->stopCoroutine("isAroundPlayer_CheckFlagNum2");
  // The flag's own routine is stopped first, as it could otherwise close the window again on its
  // own times. Blue started just two units away, so being dead is what should keep Red running.
  red->isAroundPlayer_CheckFlag2 = true;
  game.scaledSeconds(1);
  EXPECT_EQ(red->ai_Statement, "Run");

  blue->isPlayerAlive = true;
  // Red has been running for a second, so Blue is put back beside it, 1.5 units away, within reach
  // of a chase.
  blue->Root->getComponent<pg::Rigidbody>()->setPosition(red->Root->transform().position() + pg::Vec3(1.5f, 0, 0));
  ASSERT_TRUE(game.stepUntil([&] { return red->ai_Statement == "Chase"; }, 60));
  const double began = game.time().time();
  EXPECT_FALSE(red->isAroundPlayer_CheckFlag);
  // The quarry is held as the other player's root part, not as its controller.
  EXPECT_EQ(red->isAroundPlayer_ThisPlayer.get(), blue->Root.get());
  ASSERT_TRUE(game.stepUntil([&] { return red->ai_Statement == "Run"; }, 5 * 60));
  EXPECT_NEAR(game.time().time() - began, 2.5, 0.05);
  // The next chase can begin 7.5 s after this one began.
  ASSERT_TRUE(game.stepUntil([&] { return red->isAroundPlayer_CheckFlag; }, 10 * 60));
  // Measured from the start of the chase, so 2.5 s of chasing are followed by 5 s in which no new
  // one may begin.
  EXPECT_NEAR(game.time().time() - began, 7.5, 0.05);
}

}  // namespace
