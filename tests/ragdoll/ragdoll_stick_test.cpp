// The seat sticks write the player input keys; the ragdoll's one-button
// handlers write the one-button key.
#include <gtest/gtest.h>

#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "ragdoll/APRController.h"
#include "ragdoll/TamskJoystick.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;
using testing_support::TestGameOptions;

// Keys are pressed on the simulated keyboard, each seat's joystick turns them into preference
// keys, and the tests read those preferences back. A stick writes its pressed state and axes while
// held. On release it zeroes the axes, stamps the time and opens a short walk window, and after a
// brief tap it also sets the jump key. Input is seen on the next frame, so each change of a key is
// followed by frames before a check. The last test leaves the sticks out and calls the
// controller's button handlers directly.
struct StickFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  pg::Preferences& p() { return game.prefs(); }
  pg::Input& input() { return pg::Input::of(game.engine()); }
  void load() {
    game.loadBuilt("StickTest", [](pg::Scene& s) {
      for (auto& seat : game::seats()) s.create(seat.joystickObjectName())->addComponent<game::TamskJoystick>();
    });
  }
  // The time is narrowed to float because the release stamp is stored as a float and compared with
  // this value.
  float now() { return static_cast<float>(game.time().time()); }
};

TEST_F(StickFixture, HoldFollowsThenReleaseStampsAndOpensTheWalkWindow) {
  load();
  game.frames(2);
  EXPECT_EQ(p().getInt("joystickBlue_walkSoundBool"), 1);
  EXPECT_EQ(p().getInt("bluePlayerReleaseWalk"), 0);  // no release yet

  input().pressKey(pg::Key::W);
  input().pressKey(pg::Key::D);
  game.frames(30);  // half a second: a hold, not a tap
  EXPECT_EQ(p().getInt("joystickBlue_isPressed"), 1);
  // Two keys at once give a diagonal of length 1, so each axis is 1 / sqrt(2), about 0.7071,
  // instead of 1.
  EXPECT_NEAR(p().getFloat("joystickBlue_X"), 0.7071f, 1e-3f);
  EXPECT_NEAR(p().getFloat("joystickBlue_Y"), 0.7071f, 1e-3f);
  input().releaseKey(pg::Key::D);
  game.frames(1);
  EXPECT_FLOAT_EQ(p().getFloat("joystickBlue_X"), 0);
  EXPECT_FLOAT_EQ(p().getFloat("joystickBlue_Y"), 1);
  // Another seat's stick is untouched.
  EXPECT_EQ(p().getInt("joystickRed_isPressed"), 0);

  input().releaseKey(pg::Key::W);
  game.frames(1);
  // The time is read after the frame that handled the release, so it is the same frame time the
  // stick stamped.
  const float released = now();
  EXPECT_EQ(p().getInt("joystickBlue_isPressed"), 0);
  EXPECT_FLOAT_EQ(p().getFloat("joystickBlue_X"), 0);
  EXPECT_FLOAT_EQ(p().getFloat("joystickBlue_Y"), 0);
  EXPECT_FLOAT_EQ(p().getFloat("blueReleaseTime"), released);
  // The hold lasted half a second, too long for a tap, so no jump is asked for.
  EXPECT_EQ(p().getInt("bluePlayerJumpInput"), 0);

  // The release-walk window: 1 for 0.1 scaled seconds, then 0.
  while (now() - released < 0.09f) {
    // The loop stops at 0.09 s and the check for 0 waits two more frames, so neither falls on the
    // frame where the window closes.
    EXPECT_EQ(p().getInt("bluePlayerReleaseWalk"), 1) << "at " << now() - released;
    game.frames(1);
  }
  game.frames(2);
  EXPECT_EQ(p().getInt("bluePlayerReleaseWalk"), 0);
}

TEST_F(StickFixture, ReleaseWindowRunsOnScaledTime) {
  load();
  game.time().setTimeScale(0.5f);
  input().pressKey(pg::Key::UpArrow);
  game.frames(30);
  input().releaseKey(pg::Key::UpArrow);
  game.frames(1);
  // 0.1 scaled seconds at half speed is 0.2 real seconds (12 frames).
  game.frames(9);
  // Nine frames at half speed are 0.075 scaled seconds, inside the window. Four more make about
  // 0.108, just past it; a window on real time would have closed after six frames.
  EXPECT_EQ(p().getInt("redPlayerReleaseWalk"), 1);
  game.frames(4);
  EXPECT_EQ(p().getInt("redPlayerReleaseWalk"), 0);
}

TEST_F(StickFixture, ATapSetsTheJumpKeyAndLeavesIt) {
  load();
  game.frames(10);
  input().pressKey(pg::Key::I);  // Green's up key
  game.frames(3);                // 0.05 s
  input().releaseKey(pg::Key::I);
  game.frames(1);
  EXPECT_EQ(p().getInt("greenPlayerJumpInput"), 1);
  game.frames(60);
  // A second later the key is still 1: the stick does not take the jump back, so code that uses it
  // has to clear it.
  EXPECT_EQ(p().getInt("greenPlayerJumpInput"), 1);
}

TEST_F(StickFixture, IdleStickLeavesOthersValuesAndClearsStaleKeys) {
  // Left over from an earlier game: Yellow still pressed, Red's axes written by a bot.
  p().setInt("joystickYellow_isPressed", 1);
  p().setFloat("joystickYellow_X", 0.4f);
  p().setFloat("joystickRed_X", 0.3f);
  p().setFloat("joystickRed_Y", -0.6f);
  load();
  game.frames(1);
  // A pressed key left in the preferences while no key is down is handled as a release: the state
  // and axes go to 0 and the release time is stamped.
  EXPECT_EQ(p().getInt("joystickYellow_isPressed"), 0);
  EXPECT_FLOAT_EQ(p().getFloat("joystickYellow_X"), 0);
  EXPECT_GT(p().getFloat("yellowReleaseTime"), 0);
  // The start handler zeroes each stick's axes once; after that an idle stick
  // never writes them, so a bot's values stay.
  p().setFloat("joystickRed_X", 0.3f);
  // The bot's values are written again after the first frame, since the start handler has just
  // zeroed them.
  p().setFloat("joystickRed_Y", -0.6f);
  game.frames(20);
  EXPECT_FLOAT_EQ(p().getFloat("joystickRed_X"), 0.3f);
  EXPECT_FLOAT_EQ(p().getFloat("joystickRed_Y"), -0.6f);
}

TEST_F(StickFixture, SwitchedOffStickReleasesAndStaysIdle) {
  load();
  input().pressKey(pg::Key::J);
  game.frames(20);
  ASSERT_EQ(p().getInt("joystickGreen_isPressed"), 1);
  auto* stick = game.find("Joystick_Green");
  // The J key stays down throughout, so the release comes from switching the stick off and not
  // from the keyboard.
  stick->getComponent<game::TamskJoystick>()->disableThisJoystick();
  game.frames(1);
  EXPECT_EQ(p().getInt("joystickGreen_isPressed"), 0);
  game.frames(10);
  EXPECT_EQ(p().getInt("joystickGreen_isPressed"), 0);
  // Switching it on again picks up the key that is still down; no new press is needed.
  stick->getComponent<game::TamskJoystick>()->enableThisJoystick();
  game.frames(1);
  EXPECT_EQ(p().getInt("joystickGreen_isPressed"), 1);
}

TEST_F(StickFixture, OneButtonHandlersWriteTheNamedSeatsKey) {
  game.loadBuilt("ButtonTest", [](pg::Scene& s) {
    auto* red = s.create("APR_Player_Red")->addComponent<game::APRController>();
    red->thisPlayerColor = "Red";
    red->forwardIsCameraDirection = false;
  });
  // Creation resets the seat's one-button key.
  EXPECT_EQ(p().getInt("joystickRed_isPressed_Type3"), 0);
  auto* apr = game.find("APR_Player_Red")->getComponent<game::APRController>();
  pg::Log::Capture log;
  // The handlers ending in _234 take the seat from the controller's own color, here Red.
  apr->movePlayerButtonDown_234();
  EXPECT_EQ(p().getInt("joystickRed_isPressed_Type3"), 1);
  apr->movePlayerButtonUp_234();
  EXPECT_EQ(p().getInt("joystickRed_isPressed_Type3"), 0);
  // This handler takes the seat from its argument, so Red's controller can write Blue's key.
  apr->movePlayerButtonDown("Blue");
  EXPECT_EQ(p().getInt("joystickBlue_isPressed_Type3"), 1);
  EXPECT_TRUE(log.contains("hmm"));
  apr->movePlayerButtonUp("Blue");
  EXPECT_EQ(p().getInt("joystickBlue_isPressed_Type3"), 0);
  // A color without a seat must leave no key behind, which is why the test asks for the key's
  // existence and not for its value.
  apr->movePlayerButtonDown("Purple");  // no seat: no key
  EXPECT_FALSE(p().hasKey("joystickPurple_isPressed_Type3"));
  apr->jumpPlayer();
  EXPECT_TRUE(apr->jumpRequest);
  EXPECT_TRUE(log.contains("eyyor"));
}

}  // namespace
