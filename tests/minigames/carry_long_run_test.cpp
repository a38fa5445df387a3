// Whole games with one person: a Street bot crosses the traffic to the exit
// bus before the clock, and the Soccer bot scores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

TEST(CarryLongRun, AStreetBotWinsAtTheExitBusBeforeTheClock) {
  TestGame g;
  auto* gc = minigame_test::loadMap(g, game::maps::Street, 1);
  ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 10));
  const double started = g.time().time();
  ASSERT_TRUE(g.stepUntil([&] { return gc->gameController_GameOver; }, 60 * (gc->gameTime + 5)));
  EXPECT_LT(g.time().time() - started, gc->gameTime) << "before the clock ran out";
  const game::Seat* winner = game::seatByName(gc->winner());
  ASSERT_NE(winner, nullptr) << gc->winner();
  EXPECT_NE(winner->color, SeatColor::Blue) << "the person stands still";
  // The winner ran for its own point on the bus, and rides it.
  auto* apr = ragdoll_test::ragdollOf(g, winner->color);
  ASSERT_TRUE(apr->thisPlayer_nextTarget);
  EXPECT_EQ(apr->thisPlayer_nextTarget->name, std::string(winner->name) + "BusTarget");
  EXPECT_TRUE(apr->Root->transform().isChildOf(&g.find("exitBus")->transform()));
}

TEST(CarryLongRun, TheSoccerBotScoresOverThreeSeeds) {
  int goals = 0;
  for (uint64_t seed : {1u, 2u, 3u}) {
    testing_support::TestGameOptions options;
    options.seed = seed;
    TestGame g{options};
    auto* gc = minigame_test::loadMap(g, game::maps::Soccer, 1);
    minigame_test::stepTo(g, 100);
    for (const auto& seat : game::seats()) goals += gc->scoreOf(seat);
  }
  EXPECT_GE(goals, 1);
}

}  // namespace
