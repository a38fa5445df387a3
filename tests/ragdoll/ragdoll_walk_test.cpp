// Walking, turning to the stick, jumps and landings, and losing and regaining
// balance, driven through the seat's stick keys as a person plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using ragdoll_test::rootHeight;
using ragdoll_test::rootTilt;
using ragdoll_test::rootYaw;
using testing_support::TestGame;
using testing_support::TestGameOptions;

float groundSpeed(const game::APRController& apr) {
  const pg::Vec3 v = apr.Root->getComponent<pg::Rigidbody>()->velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}

int stepsPlayed(TestGame& game, float* lastScale = nullptr) {
  int n = 0;
  for (auto& e : pg::AudioSystem::of(game.engine()).recorder()->events())
    if (e.clip.rfind("step_", 0) == 0) {
      ++n;
      if (lastScale) *lastScale = e.volumeScale;
    }
  return n;
}

struct WalkFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  game::APRController* blue = nullptr;
  pg::Input& input() { return pg::Input::of(game.engine()); }
  void load(pg::SceneBuilder extra = {}, bool floor = true) {
    game.loadBuilt("RagdollWalk", [extra, floor](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}}, floor);
      if (extra) extra(s);
    });
    blue = player(game, SeatColor::Blue);
    game.scaledSeconds(1);  // settle
  }
};

struct StickDirection {
  pg::Key key;
  float expectedYaw;  // world facing, 0 = +z, 90 = +x
};

TEST_F(WalkFixture, FacesTheStickRuleAngleAndWalksAtMoveSpeedWithAlternatingLegs) {
  // The body is driven to the inverse of the root target, so the stick's
  // 0/90/180/-90 target angles face 0/-90/180/90 in the world.
  const StickDirection table[] = {
      {pg::Key::S, 0}, {pg::Key::D, -90}, {pg::Key::W, 180}, {pg::Key::A, 90}};
  load();
  for (const auto& row : table) {
    SCOPED_TRACE(pg::keyName(row.key));
    input().pressKey(row.key);
    game.scaledSeconds(1.5);
    float speedSum = 0;
    int rightSteps = 0, leftSteps = 0;
    bool wasRight = false, wasLeft = false;
    std::vector<char> order;
    for (int i = 0; i < 60; ++i) {
      game.frames(1);
      speedSum += groundSpeed(*blue);
      if (blue->StepRight && !wasRight) order.push_back('R');
      if (blue->StepLeft && !wasLeft) order.push_back('L');
      wasRight = blue->StepRight;
      wasLeft = blue->StepLeft;
      rightSteps += blue->StepRight;
      leftSteps += blue->StepLeft;
    }
    const float yawError = std::abs(pg::deltaAngle(rootYaw(*blue), row.expectedYaw));
    EXPECT_LT(yawError, 15) << "yaw " << rootYaw(*blue);
    EXPECT_NEAR(speedSum / 60, blue->moveSpeed, 2.0f);
    EXPECT_LT(rootTilt(*blue), 35);
    ASSERT_GE(order.size(), 3u);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "legs must alternate";
    input().releaseKey(row.key);
    game.scaledSeconds(1.5);
  }
}

TEST_F(WalkFixture, KeepsWalkingThroughTheReleaseWindowThenStops) {
  load();
  input().pressKey(pg::Key::S);
  game.scaledSeconds(1);
  ASSERT_TRUE(blue->WalkForward);
  input().releaseKey(pg::Key::S);
  game.frames(2);
  EXPECT_EQ(game.prefs().getInt("joystickBlue_isPressed"), 0);
  EXPECT_TRUE(blue->moveAxisUsed);  // the walk goes on inside the window
  game.scaledSeconds(0.2);
  EXPECT_FALSE(blue->moveAxisUsed);
  game.scaledSeconds(2);
  EXPECT_LT(groundSpeed(*blue), 1.0f);
}

TEST_F(WalkFixture, JumpsOnceLandsOnGroundWithOneLandingStep) {
  load();
  const float before = rootHeight(*blue);
  blue->jumpPlayer();
  game.frames(1);
  EXPECT_TRUE(blue->isJumping || blue->inAir);
  // Held over several steps, a request jumps once.
  float peak = before;
  bool sawInAir = false;
  for (int i = 0; i < 30; ++i) {
    blue->jumpPlayer();
    game.frames(1);
    peak = std::max(peak, rootHeight(*blue));
    sawInAir = sawInAir || blue->inAir;
  }
  EXPECT_TRUE(sawInAir);
  EXPECT_GT(peak, before + 1.0f);
  const int stepsBefore = stepsPlayed(game);
  ASSERT_TRUE(game.stepUntil([&] { return !blue->inAir; }, 5 * 60));
  float scale = 0;
  EXPECT_EQ(stepsPlayed(game, &scale), stepsBefore + 1);
  EXPECT_FLOAT_EQ(scale, blue->walkieSoundVolume + 0.75f);
  // The request made in the air was consumed without a second jump.
  game.scaledSeconds(1);
  EXPECT_FALSE(blue->inAir);
  EXPECT_FALSE(blue->jumping);
}

TEST_F(WalkFixture, ARequestInTheAirDoesNothing) {
  load();
  blue->jumpPlayer();
  ASSERT_TRUE(game.stepUntil([&] { return blue->inAir; }, 60));
  blue->timer = 0;
  blue->jumpPlayer();
  game.frames(2);
  EXPECT_FALSE(blue->jumping);
  EXPECT_FALSE(blue->isJumping);
}

TEST_F(WalkFixture, LandingOnAnotherLayerKeepsTheAirState) {
  // Blue stands on a slab of plain scenery; the "Ground" floor lies 1 below,
  // close enough for the balance ray but never touched by the feet.
  load(
      [](pg::Scene& s) {
        ragdoll_test::buildFloor(s, "Ground", {0, -1.5f, 0});
        auto* slab = s.create("Slab");
        slab->transform().setPosition({0, -0.25f, 0});
        slab->addComponent<pg::BoxCollider>()->size = {20, 0.5f, 20};
      },
      false);
  ASSERT_TRUE(blue->balanced);
  blue->jumpPlayer();
  ASSERT_TRUE(game.stepUntil([&] { return blue->inAir; }, 60));
  game.scaledSeconds(3);
  EXPECT_TRUE(blue->inAir);
  EXPECT_EQ(stepsPlayed(game), 0);
}

TEST_F(WalkFixture, LosesBalanceOffALedgeAndRegainsItWhenGroundedAndSlow) {
  // A 6-long ledge in front (+z), a lower floor 5 below.
  load(
      [](pg::Scene& s) {
        ragdoll_test::buildFloor(s, "Ground", {0, -0.5f, 0}, {6, 1, 6});
        ragdoll_test::buildFloor(s, "LowerGround", {0, -5.5f, 0}, {200, 1, 200});
      },
      false);
  ASSERT_TRUE(blue->balanced);
  input().pressKey(pg::Key::S);  // faces +z and walks
  ASSERT_TRUE(game.stepUntil([&] { return !blue->balanced; }, 4 * 60));
  EXPECT_GT(blue->Root->transform().position().z, 2.0f);
  input().releaseKey(pg::Key::S);
  ASSERT_TRUE(game.stepUntil([&] { return blue->balanced; }, 8 * 60));
  EXPECT_LT(rootHeight(*blue), -2.0f);
  EXPECT_TRUE(blue->isGrounded);
}

}  // namespace
