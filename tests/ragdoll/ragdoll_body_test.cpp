// The thirteen-part body stands on its drives, goes limp and stands again.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using ragdoll_test::rootHeight;
using ragdoll_test::rootTilt;
using testing_support::TestGame;
using testing_support::TestGameOptions;

// Upright means the root leans less than this, with its height near standing (1.2).
constexpr float kUprightTilt = 10.0f;
constexpr float kStandingHeight = 1.0f;

struct BodyFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  game::APRController* blue = nullptr;
  void SetUp() override {
    game.loadBuilt("RagdollBody", [](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}});
    });
    blue = player(game, SeatColor::Blue);
    // gtest skips the test body when SetUp records a fatal failure, so the tests can use blue
    // without checking it.
    ASSERT_NE(blue, nullptr);
  }
};

TEST_F(BodyFixture, BuiltWithThePartsInOrderAndTheDrivePresets) {
  ASSERT_TRUE(blue->APR_Parts[game::apr::Root]);
  EXPECT_EQ(blue->APR_Parts[game::apr::Root]->name, "APR_Root");
  EXPECT_EQ(blue->APR_Parts[game::apr::LeftFoot]->name, "APR_LeftFoot");
  EXPECT_EQ(blue->BalanceOn.spring, 5000);
  EXPECT_EQ(blue->PoseOn.spring, 500);
  EXPECT_EQ(blue->DriveOff.spring, 25);
  EXPECT_EQ(blue->DriveOff.damper, 0);
  // An infinite maxForce means even the limp drive is never clamped: its weakness comes from the
  // low spring of 25 and the missing damper.
  EXPECT_TRUE(std::isinf(blue->DriveOff.maxForce));
  // The Steal object sits where the match controller and the objective games look for it.
  EXPECT_NE(game.find("APR_Player_Blue")->transform().find("Onesie/Armature/APR_Root/Steal_1"), nullptr);
  // The shadow child was detached into world space.
  ASSERT_TRUE(blue->shadowProjector);
  EXPECT_EQ(blue->shadowProjector->transform().parent(), nullptr);
}

TEST_F(BodyFixture, StandsThirtySecondsThenGoesLimpAndStandsAgain) {
  float worstTilt = 0, lowest = 10;
  // These 1800 frames are checked one by one, so a single moment of stumbling fails the test even
  // if the body rights itself afterwards.
  for (int i = 0; i < 30 * 60; ++i) {
    game.frames(1);
    worstTilt = std::max(worstTilt, rootTilt(*blue));
    lowest = std::min(lowest, rootHeight(*blue));
  }
  EXPECT_LT(worstTilt, kUprightTilt);
  EXPECT_GT(lowest, kStandingHeight);
  EXPECT_TRUE(blue->balanced);
  EXPECT_TRUE(blue->isGrounded);

  blue->ActivateRagdoll();
  EXPECT_TRUE(blue->isRagdoll);
  EXPECT_FALSE(blue->balanced);
  // The leg joint stands for the limbs here: its spring must already read 25 when ActivateRagdoll
  // returns, as no frame runs in between.
  auto* legJoint = blue->APR_Parts[game::apr::UpperLeftLeg]->getComponent<pg::ConfigurableJoint>();
  EXPECT_EQ(legJoint->angularXDrive.positionSpring, 25);
  // Falling takes physics steps, so up to 120 frames are allowed for the root to drop below half
  // its standing height of 1.2.
  const bool collapsed = game.stepUntil([&] { return rootHeight(*blue) < 0.6f; }, 2 * 60);
  EXPECT_TRUE(collapsed) << "root height " << rootHeight(*blue);

  blue->DeactivateRagdoll();
  EXPECT_TRUE(blue->balanced);
  EXPECT_EQ(legJoint->angularXDrive.positionSpring, 500);
  game.scaledSeconds(4);
  EXPECT_LT(rootTilt(*blue), kUprightTilt);
  EXPECT_GT(rootHeight(*blue), kStandingHeight);
}

TEST_F(BodyFixture, LimpWhileReachingKeepsThatArmsDrives) {
  game.frames(10);
  // Set straight on the controller with no frame before ActivateRagdoll, so input reading cannot
  // change it in between. The left arm's two joints should then keep the pose spring of 500, while
  // the right arm and the root drop to 25.
  blue->reachLeftAxisUsed = true;
  blue->ActivateRagdoll();
  auto spring = [&](int part) {
    return blue->APR_Parts[part]->getComponent<pg::ConfigurableJoint>()->angularXDrive.positionSpring;
  };
  EXPECT_EQ(spring(game::apr::UpperLeftArm), 500);
  EXPECT_EQ(spring(game::apr::LowerLeftArm), 500);
  EXPECT_EQ(spring(game::apr::UpperRightArm), 25);
  EXPECT_EQ(spring(game::apr::Root), 25);
  EXPECT_EQ(spring(game::apr::Body), 1000);  // the torso keeps its own drive
}

TEST(RagdollDevKeys, GoesLimpOnGOnlyWithTheDeveloperSetting) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "with --dev-keys" : "without");
    // The setting is given when the game is made, so each case needs a game of its own.
    TestGame game{ragdoll_test::arenaOptions(1, dev)};
    game.loadBuilt("RagdollDev", [](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Red, {0, 0, 0}}});
    });
    auto* red = player(game, SeatColor::Red);
    game.frames(5);
    pg::Input::of(game.engine()).pressKey(pg::Key::G);
    game.frames(2);
    // The key is still down here, so the body is limp exactly when dev is true; after the release
    // it must be up in both cases.
    EXPECT_EQ(red->isRagdoll, dev);
    pg::Input::of(game.engine()).releaseKey(pg::Key::G);
    game.frames(2);
    EXPECT_FALSE(red->isRagdoll);
  }
}

}  // namespace

namespace {

TEST(RagdollSetUp, PushCarsBindsTheStealObjectUnderTheSeatsCar) {
  TestGame game{ragdoll_test::arenaOptions()};
  game.prefs().setInt("playerCount", 1);
  game.engine().scenes().registerScene(14, "_234Players_Map_5_PushCars", [](pg::Scene& s) {
    ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}, {SeatColor::Red, {3, 0, 0}}});
    // Each car carries the Steal object with its own number, 1 for Blue and 2 for Red, so a wrong
    // binding shows up as the wrong parent below.
    for (auto [colour, n] : {std::pair{"Blue", 1}, std::pair{"Red", 2}}) {
      auto* car = s.create(std::string("Car_") + colour);
      s.create("Steal_" + std::to_string(n), car);
      s.create("SI_ArrowIcon", car);
    }
  });
  game.load("_234Players_Map_5_PushCars");
  game.frames(2);
  auto* red = player(game, SeatColor::Red);
  auto* blue = player(game, SeatColor::Blue);
  ASSERT_TRUE(red->thisStealPlayerObj);
  EXPECT_EQ(red->thisStealPlayerObj->transform().parent(), &game.find("Car_Red")->transform());
  // With playerCount at 1, Red's arrow is expected to be off while Blue's stays on; the lookup
  // includes inactive objects, so a hidden car would still be found.
  EXPECT_FALSE(game.scene().findIncludingInactive("Car_Red")->transform().find("SI_ArrowIcon")->gameObject().activeSelf());
  EXPECT_TRUE(game.find("Car_Blue")->transform().find("SI_ArrowIcon")->gameObject().activeSelf());
  EXPECT_EQ(blue->thisStealPlayerObj->transform().parent(), &game.find("Car_Blue")->transform());
}

}  // namespace
