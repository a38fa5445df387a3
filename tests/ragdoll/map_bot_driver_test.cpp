// The multi-seat maps' bot driver on the real scenes: the PushCars button
// rhythm by difficulty, the RunAway target's first move and its box, and the
// KnockOut target choice, which does not wrap round the candidate list.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "arena/StealController.h"
#include "match/GameController.h"
#include "platform/core/Time.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

TEST(PushCarsRhythm, HoldLengthsFollowTheDifficulty) {
  const struct {
    int status;
    float low, high;
  } table[] = {{0, 0.74f, 1.01f}, {1, 0.425f, 0.575f}, {2, 0.021f, 0.029f}, {3, 0, 0}};
  TestGame game;
  ragdoll_test::loadMapForOnePerson(game, "_234Players_Map_5_PushCars");
  game.frames(2);
  auto* gc = game.find("_Scene")->getComponent<game::GameController>();
  auto* steal = gc->Steal_C[1].get();
  ASSERT_NE(steal, nullptr);
  for (auto& row : table) {
    float lo = 1e9f, hi = -1;
    for (int i = 0; i < 300; ++i) {
      const float h = steal->difficultyHold(row.status);
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
    EXPECT_GE(lo, row.low - 1e-3f) << row.status;
    EXPECT_LE(hi, row.high + 1e-3f) << row.status;
    EXPECT_GT(hi - lo, 0.5f * (row.high - row.low) - 1e-4f) << row.status;
  }
}

// Hold lengths of Red's button over a played stretch, in scaled seconds.
std::vector<float> redHolds(int difficulty, float seconds) {
  TestGame game;
  game.prefs().setInt("currentSelectedBots_Status", difficulty);
  ragdoll_test::loadMapForOnePerson(game, "_234Players_Map_5_PushCars");
  std::vector<float> holds;
  float downAt = -1;
  const float end = game.time().time() + seconds;
  while (game.time().time() < end) {
    game.frames(1);
    const bool down = game.prefs().getInt("joystickRed_isPressed_Type3") == 1;
    const float now = game.time().time();
    if (down && downAt < 0) downAt = now;
    if (!down && downAt >= 0) {
      holds.push_back(now - downAt);
      downAt = -1;
    }
  }
  return holds;
}

TEST(PushCarsRhythm, AnEasyBotHoldsLongAndAHardOneTaps) {
  // One frame is 1.4/60 scaled seconds; a hold is seen to the frame.
  constexpr float kFrame = 1.4f / 60;
  const std::vector<float> easy = redHolds(0, 25);
  ASSERT_GE(easy.size(), 5u);
  for (float h : easy) EXPECT_GE(h, 0.525f - kFrame);
  const std::vector<float> hard = redHolds(2, 25);
  int taps = 0;
  for (float h : hard) taps += h <= 0.029f + kFrame;
  EXPECT_GE(taps, 2);
}

TEST(RunAwayDriver, TheTargetFirstMovesAfterFiveSecondsInsideItsBox) {
  TestGame game;
  ragdoll_test::loadMapForOnePerson(game, "_234Players_Map_6_RunAway");
  auto* red = ragdoll_test::ragdollOf(game, SeatColor::Red);
  ASSERT_TRUE(red->thisPlayer_nextTarget);
  const float start = game.time().time();
  const pg::Vec3 first = red->thisPlayer_nextTarget->transform().position();
  float movedAt = -1;
  while (game.time().time() - start < 15 && movedAt < 0) {
    game.frames(1);
    if (red->thisPlayer_nextTarget->transform().position() != first) movedAt = game.time().time() - start;
  }
  ASSERT_GT(movedAt, 0);
  EXPECT_GE(movedAt, 5.0f);
  const pg::Vec3 p = red->thisPlayer_nextTarget->transform().position();
  EXPECT_TRUE(p.x >= -54 && p.x <= -24 && p.z >= 80 && p.z <= 100) << p.x << ", " << p.z;
  EXPECT_FLOAT_EQ(p.y, 6);
}

TEST(KnockOutDriver, TheChoiceWalksForwardOnlyAndChasesTheRootBody) {
  TestGame game;
  ragdoll_test::loadMapForOnePerson(game, "_234Players_Map_10_KnockOut");
  game.frames(2);
  auto* gc = game.find("_Scene")->getComponent<game::GameController>();
  auto* bar = game.find("BoxBarMidKnockOut");
  ASSERT_NE(bar, nullptr);
  auto* red = ragdoll_test::ragdollOf(game, SeatColor::Red);
  auto* green = ragdoll_test::ragdollOf(game, SeatColor::Green);
  // Red's list is Blue, Green, Yellow: with Blue and Yellow out, draw 2 finds
  // Yellow dead and takes the bar rather than wrapping back to Green.
  ragdoll_test::ragdollOf(game, SeatColor::Blue)->isPlayerAlive = false;
  ragdoll_test::ragdollOf(game, SeatColor::Yellow)->isPlayerAlive = false;
  std::set<pg::GameObject*> chosen;
  for (int i = 0; i < 60; ++i) {
    gc->Steal_C[1]->knockOut_AI_FindNewTarget();
    chosen.insert(red->thisPlayer_nextTarget.get());
  }
  EXPECT_EQ(chosen, (std::set<pg::GameObject*>{green->Root.get(), bar}));
  green->isPlayerAlive = false;
  gc->Steal_C[1]->knockOut_AI_FindNewTarget();
  EXPECT_EQ(red->thisPlayer_nextTarget.get(), bar);
}

}  // namespace
