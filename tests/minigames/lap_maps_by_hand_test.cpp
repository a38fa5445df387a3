// People with no bots on the lap maps and on PushCars: a person who drives the
// laps (or pushes the car over the line) ends the game, and wins it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "minigames/RacingController.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/ui/TapTarget.h"
#include "ragdoll/APRController.h"
#include "tests/minigames/MinigameFixture.h"

namespace {

using minigame_test::loadMap;
using testing_support::TestGame;

// A person on Blue's on-screen stick: every frame the finger points the stick
// at the next gate the car still needs, as a player watching the track would.
class StickDriver {
 public:
  StickDriver(TestGame& g, game::RacingController& car) : g_(g), car_(car) {}

  ::testing::AssertionResult press() {
    const pg::StickAim aim = pg::ui::aimStick(g_.scene(), "Joystick_Blue");
    if (!aim) return ::testing::AssertionFailure() << "the stick cannot be held";
    centre_ = aim.centre;
    radius_ = aim.radiusPixels;
    pg::Input::of(g_.engine()).touchDown(kTouch, centre_);
    return ::testing::AssertionSuccess();
  }

  void steer() {
    if (car_.isAllCheckPointsTaken()) roundedTheTrack_ = true;
    pg::GameObject* target = nextGate();
    if (!target) return;
    const pg::Vec3 d = target->transform().position() - car_.transform().position();
    const float len = std::hypot(d.x, d.z);
    if (len < 1e-3f) return;
    // The map camera looks down -z from +z: screen right is -x, screen up is -z.
    const pg::Vec2 dir(-d.x / len, -d.z / len);
    pg::Input::of(g_.engine()).touchMove(kTouch, centre_ + dir * (radius_ * 0.9f));
  }

  // Every checkpoint was passed at least once: the laps were driven, not got at the start.
  bool roundedTheTrack() const { return roundedTheTrack_; }

 private:
  pg::GameObject* nextGate() {
    for (size_t i = 0; i < car_.checkPoints.size() && i < car_.checkPointsObj.size(); ++i)
      if (!car_.checkPoints[i]) return car_.checkPointsObj[i].get();
    return g_.find("FinishLine");
  }

  static constexpr int kTouch = 71;
  TestGame& g_;
  game::RacingController& car_;
  pg::Vec2 centre_{0, 0};
  float radius_ = 0;
  bool roundedTheTrack_ = false;
};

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
  StickDriver person(g, *car);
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
