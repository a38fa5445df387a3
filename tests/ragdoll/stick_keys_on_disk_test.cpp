// The game names its stick input keys to the preferences store at start-up:
// they change every frame, so they neither cost a disk write nor reach the file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "match/Seat.h"
#include "platform/input/Input.h"
#include "ragdoll/TamskJoystick.h"
#include "tests/support/TestGame.h"

namespace {

using testing_support::TestGame;

TEST(StickKeysOnDisk, ATapIsNeverWrittenToTheFile) {
  TestGame game;  // the game registered as the executable does
  game.loadBuilt("StickKeys", [](pg::Scene& s) {
    for (auto& seat : game::seats()) s.create(seat.joystickObjectName())->addComponent<game::TamskJoystick>();
  });
  auto& prefs = game.prefs();
  ASSERT_TRUE(prefs.save());
  auto& input = pg::Input::of(game.engine());
  input.pressKey(pg::Key::W);  // Blue's up key: a tap, then a hold
  game.frames(3);
  input.releaseKey(pg::Key::W);
  game.frames(2);
  input.pressKey(pg::Key::D);
  game.frames(40);
  ASSERT_EQ(prefs.getInt("bluePlayerJumpInput"), 1);
  ASSERT_GT(prefs.getFloat("blueReleaseTime"), 0.0f);
  ASSERT_EQ(prefs.getInt("joystickBlue_isPressed"), 1);
  EXPECT_FALSE(prefs.dirty()) << "stick input made the store write";

  prefs.setInt("currentGold_", 40);  // something worth saving
  ASSERT_TRUE(prefs.save());
  std::ifstream in(game.prefsPath());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("currentGold_"), std::string::npos);
  for (auto& seat : game::seats())
    for (const std::string& key : {seat.lowerKey("PlayerJumpInput"), seat.lowerKey("ReleaseTime"),
                                   seat.lowerKey("PlayerReleaseWalk"), seat.joystickKey("")})
      EXPECT_EQ(text.str().find(key), std::string::npos) << key << " reached the file";
}

}  // namespace
