// Punch and reach: holding the stick where the scene allows punching gives one
// strike a scaled second, arms alternating, each with an impulse of 15 on the
// hand and on the torso; the torso target follows the clamped bend factors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/ragdoll/RagdollFight.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;

pg::Quat target(const game::APRController& a, int part) {
  return a.APR_Parts[part]->getComponent<pg::ConfigurableJoint>()->targetRotation;
}
// Raw (x, y, z, w), as the poses are written.
pg::Quat raw(float x, float y, float z, float w) { return pg::Quat(w, x, y, z); }

struct Strike {
  double at;
  bool right;
};

struct PunchFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  game::APRController* blue = nullptr;
  void load(bool canPunch2, bool withStick = true) {
    game.loadBuilt("PunchArena", [withStick](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}, 0}});
      if (!withStick) s.destroyImmediate(s.find("Joystick_Blue"));
    });
    blue = player(game, SeatColor::Blue);
    blue->canPunch2 = canPunch2;
  }
};

TEST_F(PunchFixture, HoldingTheStickStrikesOnceAScaledSecondArmsAlternating) {
  for (bool canPunch2 : {true, false}) {
    SCOPED_TRACE(canPunch2);
    load(canPunch2);
    game.scaledSeconds(0.5);  // on its feet
    auto& input = pg::Input::of(game.engine());
    input.pressKey(pg::Key::W);
    std::vector<Strike> strikes;
    bool woundUp = false, firstFrameChecked = false;
    bool lastRight = blue->punchingRight, lastLeft = blue->punchingLeft;
    const double until = game.time().time() + 5;
    while (game.time().time() < until) {
      game.frames(1);
      if (!firstFrameChecked && game.prefs().getInt("joystickBlue_isPressed") == 1 && blue->isGrounded) {
        firstFrameChecked = true;
        game.frames(1);  // the ragdoll may read the stick a frame late
        // The first pressed frames wind up the arm of the running phase.
        woundUp = blue->punchingRight || blue->punchingLeft;
        if (canPunch2 && blue->punchingRight) {
          EXPECT_EQ(target(*blue, game::apr::UpperRightArm), raw(-0.62f, -0.51f, 0.02f, 1));
          EXPECT_EQ(target(*blue, game::apr::LowerRightArm), raw(1.31f, 0.5f, -0.5f, 1));
        }
      }
      if (lastRight && !blue->punchingRight) {
        strikes.push_back({game.time().time(), true});
        EXPECT_EQ(target(*blue, game::apr::UpperRightArm), raw(0.74f, 0.04f, 0, 1));
      }
      if (lastLeft && !blue->punchingLeft) {
        strikes.push_back({game.time().time(), false});
        EXPECT_EQ(target(*blue, game::apr::UpperLeftArm), raw(-0.74f, 0.04f, 0, 1));
      }
      lastRight = blue->punchingRight;
      lastLeft = blue->punchingLeft;
    }
    input.releaseKey(pg::Key::W);
    if (!canPunch2) {
      EXPECT_FALSE(woundUp);
      EXPECT_TRUE(strikes.empty());
      continue;
    }
    EXPECT_TRUE(woundUp);
    ASSERT_GE(strikes.size(), 4u);
    for (size_t i = 1; i < strikes.size(); ++i) {
      EXPECT_NE(strikes[i].right, strikes[i - 1].right) << "strike " << i;
      EXPECT_NEAR(strikes[i].at - strikes[i - 1].at, 1.0, 0.05) << "strike " << i;
    }
  }
}

// A standing body (no walking, the stick key held by hand) takes the strike's
// two impulses, 15 each along the root's facing.
TEST_F(PunchFixture, AStrikePushesTheHandAndTheTorsoAlongTheRootsFacing) {
  load(true, false);
  blue->useControls = false;  // the test calls the punch itself
  game.prefs().setInt("joystickBlue_isPressed", 1);
  game.scaledSeconds(0.5);
  ASSERT_TRUE(game.stepUntil([&] { return blue->punchForLeftArm; }, 120));
  blue->PlayerPunch();
  ASSERT_TRUE(blue->punchingRight);
  ASSERT_TRUE(game.stepUntil([&] { return !blue->punchForLeftArm; }, 120));
  const pg::Vec3 f = blue->Root->transform().forward();
  const pg::Vec3 before = ragdoll_test::momentum(*blue);
  blue->PlayerPunch();
  EXPECT_FALSE(blue->punchingRight);
  game.frames(2);
  const pg::Vec3 change = ragdoll_test::momentum(*blue) - before;
  EXPECT_NEAR(change.x, 30 * f.x, 4);
  EXPECT_NEAR(change.z, 30 * f.z, 4);
}

TEST_F(PunchFixture, TheTorsoTargetFollowsTheClampedBendsOnlyWhereBodiesBend) {
  load(false);
  game.frames(2);
  blue->canBodyBend = true;
  blue->bodyBendFactorFrontBack = 1.3f;
  blue->bodyBendFactorRightLeft = -2;
  blue->bodyBendFactorRightLeftExtended = 0.2f;
  blue->PlayerReach();
  EXPECT_FLOAT_EQ(blue->bodyBendFactorFrontBack, 0.9f);
  EXPECT_FLOAT_EQ(blue->bodyBendFactorRightLeft, -0.9f);
  EXPECT_EQ(target(*blue, game::apr::Body), raw(0.9f, -0.9f, 0.2f, 1));
  blue->canBodyBend = false;
  blue->PlayerReach();
  EXPECT_EQ(target(*blue, game::apr::Body), raw(0, 0, 0, 1));
  // Reach poses hold only where there is no punching.
  blue->reachLeftFlag = true;
  blue->armBendFactorFrontBack = 2;
  blue->PlayerReach();
  EXPECT_FLOAT_EQ(blue->armBendFactorFrontBack, 1.2f);
  EXPECT_EQ(target(*blue, game::apr::UpperLeftArm), raw(-0.58f - 1.2f, -0.88f - 1.2f, -0.8f, 1));
  const pg::Quat before = target(*blue, game::apr::UpperRightArm);
  blue->canPunch2 = true;
  blue->reachRightFlag = true;
  blue->PlayerReach();
  EXPECT_EQ(target(*blue, game::apr::UpperRightArm), before);
}

}  // namespace
