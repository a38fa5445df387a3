// People with no bots on the lap maps and on PushCars: a person who drives the
// laps (or pushes the car over the line) ends the game, and wins it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "minigames/RacingController.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/ui/TapTarget.h"
#include "ragdoll/APRController.h"
#include "tests/minigames/LapDriver.h"
#include "tests/minigames/MinigameFixture.h"
#include "tests/support/UiDriver.h"

namespace {

using minigame_test::Finger;
using minigame_test::LapDriver;
using minigame_test::loadMap;
using testing_support::TestGame;

struct LapCase {
  std::string_view map;
  int laps;
};

void PrintTo(const LapCase& c, std::ostream* os) { *os << c.map << ", " << c.laps << " laps"; }

class LapMapByHand : public ::testing::TestWithParam<LapCase> {};

TEST_P(LapMapByHand, APersonWhoDrivesTheLapsWinsTheRace) {
  TestGame g;
  game::GameController* gc = loadMap(g, GetParam().map, 2);
  ASSERT_NE(gc, nullptr);
  auto* car = g.find("Car_Blue")->getComponent<game::RacingController>();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 8));
  LapDriver person(g, *car);
  ASSERT_TRUE(person.press());
  // Three laps of the longest circuit take a walking rider well under two minutes.
  const bool over = g.stepUntil(
      [&] {
        person.steer();
        return gc->gameController_GameOver;
      },
      60 * 150);
  EXPECT_TRUE(over) << "laps " << gc->_1Player_P1_Score;
  EXPECT_EQ(gc->_1Player_P1_Score, GetParam().laps);
  EXPECT_TRUE(person.roundedTheTrack());
  EXPECT_EQ(gc->_1Player_P2_Score, 0);
  // No bot took part: Red stood still, a person's seat.
  EXPECT_FALSE(gc->ragdoll(game::seat(game::SeatColor::Red))->botMode_234Players);
}

INSTANTIATE_TEST_SUITE_P(Maps, LapMapByHand,
                         ::testing::Values(LapCase{game::maps::Racing, 3}, LapCase{game::maps::MotoCross, 3},
                                           LapCase{game::maps::MonsterTrucks, 1}),
                         [](const auto& info) { return std::string(info.param.map.substr(info.param.map.rfind('_') + 1)); });

TEST(LapMapByHand, TwoRidersWhoCollideDriveApartAgain) {
  TestGame g;
  game::GameController* gc = loadMap(g, game::maps::MotoCross, 2);
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 8));
  auto rootOf = [&](game::SeatColor c) { return gc->ragdoll(game::seat(c))->Root->transform().position(); };
  Finger blue(g, "Joystick_Blue", 72), red(g, "Joystick_Red", 73);
  ASSERT_TRUE(blue.press());
  ASSERT_TRUE(red.press());
  auto drive = [&](double seconds, bool towardEachOther) {
    const pg::Vec3 far(0, 0, -20), near(0, 0, 20);
    g.stepUntil(
        [&] {
          const pg::Vec3 b = rootOf(game::SeatColor::Blue), r = rootOf(game::SeatColor::Red);
          blue.pointAt(b, towardEachOther ? r : near);
          red.pointAt(r, towardEachOther ? b : far);
          return false;
        },
        static_cast<int>(seconds * 60));
  };
  drive(2, true);
  const float together = glm::length(rootOf(game::SeatColor::Blue) - rootOf(game::SeatColor::Red));
  drive(2, false);
  const float apart = glm::length(rootOf(game::SeatColor::Blue) - rootOf(game::SeatColor::Red));
  blue.lift();
  red.lift();
  EXPECT_LT(together, 2.5f);
  EXPECT_GT(apart, together + 5.0f);
}

TEST(PushCarsByHand, APersonHoldingTheButtonPushesTheCarOverTheLine) {
  TestGame g;
  game::GameController* gc = loadMap(g, game::maps::PushCars, 2);
  ASSERT_NE(gc, nullptr);
  ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 8));
  auto* car = g.find("Car_Blue");
  ASSERT_NE(car, nullptr);
  const float startX = car->transform().position().x;
  // Blue's button is Left Shift; Red's person does nothing.
  auto& in = pg::Input::of(g.engine());
  in.pressKey(pg::Key::LeftShift);
  const bool over = g.stepUntil([&] { return gc->gameController_GameOver; }, 60 * 90);
  in.releaseKey(pg::Key::LeftShift);
  EXPECT_TRUE(over) << "the car moved " << startX - car->transform().position().x;
  EXPECT_LT(car->transform().position().x, startX - 10);
  // Red's person never pressed: its car stands where it started.
  auto* red = g.find("Car_Red");
  ASSERT_NE(red, nullptr);
  EXPECT_NEAR(red->transform().position().x, 7.5f, 0.5f);
}

}  // namespace

// Four people steering anywhere, turning every second and a half, ram the
// walls and each other at speed: every rider stays inside the walls and on the
// ground (nothing on these maps lets a car leave).
TEST(LapMapWallsLongRun, RidersSteeringAnywhereStayInsideTheWalls) {
  constexpr float kHalfX = 14, kHalfZ = 10;  // the arena floor's half sizes; the walls stand on its edge
  for (std::string_view map : {game::maps::Racing, game::maps::MotoCross, game::maps::MonsterTrucks})
    for (uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(std::string(map) + " seed " + std::to_string(seed));
      testing_support::TestGameOptions options;
      options.seed = seed;
      TestGame g(options);
      game::GameController* gc = loadMap(g, map, 4);
      ASSERT_TRUE(g.stepUntil([&] { return gc->GAMESTARTED_; }, 60 * 8));
      testing_support::UiDriver ui(g);
      float worstOut = -100, lowest = 100;
      for (int step = 0; step < 20 && !gc->gameController_GameOver; ++step) {
        for (const auto& seat : game::seats()) {
          const float a = static_cast<float>(seed) * 0.785f * static_cast<float>(seat.index) +
                          0.55f * static_cast<float>(step * seat.index);
          ui.releaseStick(seat.joystickObjectName());
          ASSERT_TRUE(ui.pushStick(seat.joystickObjectName(), {std::cos(a), std::sin(a)}));
        }
        for (int f = 0; f < 90; f += 6) {
          g.frames(6);
          for (const auto& seat : game::seats()) {
            const pg::Vec3 p = gc->ragdoll(seat)->Root->transform().position();
            worstOut = std::max(worstOut, std::max(std::abs(p.x) - kHalfX, std::abs(p.z) - kHalfZ));
            lowest = std::min(lowest, p.y);
          }
        }
      }
      EXPECT_LT(worstOut, 0.1f);
      EXPECT_GT(lowest, 0.0f);
    }
}
