// What a person meets on the classic soccer screens: the pause button belongs
// to a match (never to the menu), and panels opened over others take the taps.
#include <gtest/gtest.h>

#include "classic_soccer/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace {

using testing_support::TestGame;
using testing_support::UiDriver;

struct ClassicScreens : ::testing::Test {
  TestGame game;
  UiDriver ui{game};
  explicit ClassicScreens(bool firstStart = false) {
    // The daily reward of a first start covers the menu until it is closed.
    if (!firstStart) game.prefs().setInt("firstOpenforDailyRew", 1);
    game.engine().settings().set("classicSoccer.autoStart", "");
    game.load("ClassicSoccer");
    game.scaledSeconds(0.5);
  }
  game::MainScript& main() { return *game.find("MainObj")->getComponent<game::MainScript>(); }
  bool pauseTappable() { return bool(ui.tappable(game.scene(), "backButton")); }
  void startOnePlayerMatch() {
    ASSERT_TRUE(ui.tap("onePlayerButton"));
    game.realSeconds(0.2);
    ASSERT_TRUE(ui.tap("readyToGoButton"));
    game.realSeconds(0.2);
    ASSERT_TRUE(ui.tap("_1playerStartButton"));
    game.realSeconds(0.5);
  }
};

TEST_F(ClassicScreens, PauseButtonShowsOnlyWhileAMatchRunsAndTheMenuCannotBePaused) {
  EXPECT_FALSE(pauseTappable());
  // Whatever reaches the pause on the menu, the menu keeps running.
  main().stopFunction();
  EXPECT_FALSE(main().stoppedFlag);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), main()._timeScale);

  startOnePlayerMatch();
  ASSERT_TRUE(pauseTappable());
  ASSERT_TRUE(ui.tap("backButton"));
  EXPECT_TRUE(main().stoppedFlag);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 0.0f);
  game.realSeconds(0.5);  // the pause panel's buttons slide in on real time

  ASSERT_TRUE(ui.tap("menuButton"));
  game.realSeconds(0.5);
  EXPECT_FALSE(pauseTappable());

  // The next match starts at full speed and can be paused again.
  startOnePlayerMatch();
  EXPECT_FALSE(main().stoppedFlag);
  EXPECT_FLOAT_EQ(game.engine().time().timeScale(), main()._timeScale);
  EXPECT_TRUE(pauseTappable());
}

TEST_F(ClassicScreens, SettingsPanelCloseButtonIsNotCoveredByThePauseButton) {
  ASSERT_TRUE(ui.tap("settingsButton"));
  game.realSeconds(0.3);
  ASSERT_TRUE(main().settingsOpenFlag);
  ASSERT_TRUE(ui.tap("settingsCloseButton"));
  EXPECT_FALSE(main().settingsOpenFlag);
}

struct ClassicFirstStart : ClassicScreens {
  ClassicFirstStart() : ClassicScreens(true) {}
};

TEST_F(ClassicFirstStart, DailyRewardCoversTheMenuUntilClosedAndLeavesNothingOnThePitch) {
  ASSERT_TRUE(main().dailyRewardOpenFlag);
  EXPECT_FALSE(ui.tappable(game.scene(), "onePlayerButton")) << "the menu waits behind the reward";
  ASSERT_TRUE(ui.tap("dailyCloseButton"));
  game.realSeconds(0.5);
  EXPECT_FALSE(main().dailyRewardOpenFlag);
  startOnePlayerMatch();
  for (const char* name : {"dailyClaimButton", "dailyCloseButton"})
    EXPECT_FALSE(ui.tappable(game.scene(), name)) << name << " during play";
}

}  // namespace
