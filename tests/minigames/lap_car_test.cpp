// The lap car: ordered checkpoints, laps at the finish line, the engine sound,
// and a bot-raced Racing game ending at its third lap.
#include <gtest/gtest.h>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "minigames/RacingController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using minigame_test::loadMap;
using testing_support::TestGame;

// Loads the map for two people and feeds gates straight to Blue's car through its trigger handler,
// so the lap rules are tested without driving or steering anything.
struct LapFixture {
  TestGame g;
  game::GameController* gc = nullptr;
  game::RacingController* car = nullptr;
  explicit LapFixture(std::string_view map) {
    gc = loadMap(g, map, 2);
    car = g.find("Car_Blue")->getComponent<game::RacingController>();
  }
  void pass(const std::string& gate) { car->onTriggerEnter(*g.find(gate)->getComponent<pg::BoxCollider>()); }
};

TEST(LapCar, CheckpointsCountOnlyInOrderAndARacingLapNeedsTheFirstSix) {
  LapFixture f(game::maps::Racing);
  ASSERT_EQ(f.car->checkPoints.size(), 6u);
  f.pass("CheckPoint_1");
  // Gate 2 has not been taken yet, so gate 3 must leave its flag at index 2 unset.
  f.pass("CheckPoint_3");
  EXPECT_TRUE(f.car->checkPoints[0]);
  EXPECT_FALSE(f.car->checkPoints[2]);
  f.pass("FinishLine");
  f.g.frames(2);
  EXPECT_EQ(f.gc->_1Player_P1_Score, 0);
  // A seventh flag, were the track to have one, is not needed.
  f.car->checkPoints.push_back(false);
  // Gate 1 still counts from the start of the test, so the loop resumes at 2. That sets indices 0
  // to 5 and leaves the added index 6 false, yet the lap must count as complete.
  for (int i = 2; i <= 6; ++i) f.pass("CheckPoint_" + std::to_string(i));
  EXPECT_TRUE(f.car->isAllCheckPointsTaken());
  f.pass("FinishLine");
  f.g.frames(2);
  EXPECT_EQ(f.gc->_1Player_P1_Score, 1);
  // A counted lap clears every flag, so the next lap has to start again from gate 1.
  for (bool flag : f.car->checkPoints) EXPECT_FALSE(flag);
}

TEST(LapCar, MonsterTrucksCountsTheFinishAloneAndNothingCountsAfterTheGame) {
  LapFixture f(game::maps::MonsterTrucks);
  // With the flag raised, the finish must neither score nor leave the engine audible. Lowering it
  // again lets the very same pass count, with no checkpoint taken before it.
  f.gc->gameController_GameOver = true;
  f.pass("FinishLine");
  f.g.frames(2);
  EXPECT_EQ(f.gc->_1Player_P1_Score, 0);
  EXPECT_FLOAT_EQ(f.car->st->volume, 0);
  f.gc->gameController_GameOver = false;
  f.pass("FinishLine");
  f.g.frames(2);
  EXPECT_EQ(f.gc->_1Player_P1_Score, 1);
}

TEST(LapCar, EngineRisesWithTheButtonBetweenItsIdleAndTopVolume) {
  LapFixture f(game::maps::Racing);
  ASSERT_TRUE(f.g.stepUntil([&] { return f.gc->GAMESTARTED_; }, 60 * 8));
  // A stick that is up clears its seat's pressed key each frame, which would undo the values
  // written below.
  for (auto& seat : game::seats())
    if (auto* stick = f.g.scene().findIncludingInactive(seat.joystickObjectName())) stick->setActive(false);
  f.g.prefs().setInt("joystickBlue_isPressed", 0);
  f.g.frames(2);
  EXPECT_NEAR(f.car->st->volume, 0.05f, 1e-4f);
  EXPECT_NEAR(f.car->st->pitch, 0.5f, 1e-4f);
  f.g.prefs().setInt("joystickBlue_isPressed", 1);
  // Holding the button for 1.5 scaled seconds is enough to reach the top: volume goes from 0.05 to
  // 0.1 and pitch from 0.5 to 1.0.
  f.g.scaledSeconds(1.5);
  EXPECT_NEAR(f.car->st->volume, 0.1f, 1e-4f);
  EXPECT_NEAR(f.car->st->pitch, 1.0f, 1e-4f);
}

TEST(LapCarLongRun, OnePersonsRacingEndsAtABotsThirdLap) {
  TestGame g;
  auto* gc = loadMap(g, game::maps::Racing, 1);
  ASSERT_TRUE(g.stepUntil([&] { return gc->gameController_GameOver; }, 60 * 150));
  // The person in seat 1 is given no input, so only the three other seats are compared.
  const int top = std::max({gc->_1Player_P2_Score, gc->_1Player_P3_Score, gc->_1Player_P4_Score});
  EXPECT_EQ(top, 3);
}

}  // namespace
