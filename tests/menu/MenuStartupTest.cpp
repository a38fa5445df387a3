/*
 * Checks what a menu start writes to the preferences, using a fresh install, a second start, an
 * older install, a setting and the developer key. Every test begins with its own TestGame, and
 * preferences or settings that steer the start are set before the menu is loaded. Defaults and
 * migrations sit behind guard keys stored in those same preferences, so they survive g.restart()
 * and keep a later start from writing over the player's values.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using testing_support::TestGame;

TEST(MenuStartup, FreshInstallWritesDefaultsAndEveryMigrationOnce) {
  TestGame g;
  loadMenu(g);
  auto& p = g.prefs();
  EXPECT_EQ(p.getInt("currentGold_"), 50);
  EXPECT_EQ(p.getString("localBotname_Player1"), "Alex");
  EXPECT_EQ(p.getString("localBotname_Player2"), "Angel");
  EXPECT_EQ(p.getString("localBotname_Player3"), "George");
  EXPECT_EQ(p.getInt("currentSelectedHaptic_Status"), 1);
  EXPECT_EQ(p.getInt("currentHaptic_Factor"), 10);
  EXPECT_EQ(p.getInt("localPlayer_RematchAvailableCount"), 2);
  EXPECT_EQ(p.getInt("currentSelectedBots_Status"), 1);
  EXPECT_EQ(p.getString("tankForwardSpeed"), "AAAAAD8AAAA/AAAAPwAAAD8=");
  EXPECT_EQ(p.getString("gameVersion"), "ver_1_2");
  EXPECT_EQ(p.getString("localUsername_Player3"), "Player-3");
  EXPECT_EQ(p.getInt("tankMap_6LockStatus"), 1);
  EXPECT_EQ(p.getInt("tournament_3_WinningAward"), 2000);
  EXPECT_FLOAT_EQ(p.getFloat("const_Bot_RandomFactor_1_25"), 1.25f);
  // Each guard is stored as 1 once its block has run. A guard left unset would let the block run
  // again and undo changes such as those made below.
  for (const char* guard : {"firstOpenforDailyRew", "ver_1_0_1", "ver_1_2", "ver_1_8", "ver_1_9_7", "ver_1_9_9",
                            "ver_1_9_9_5", "ver_1_9_9_7", "ver_1_9_9_9", "firstAlreadyInstalledDetector"})
    EXPECT_EQ(p.getInt(guard), 1) << guard;
  // The detector has run, as its guard above shows, and found no earlier install.
  EXPECT_EQ(p.getInt("firstAlreadyInstalled"), 0);
  EXPECT_DOUBLE_EQ(g.time().timeScale(), 1.4f);

  // A second start (a return from a game) rewrites no default or migration
  // and puts the menu back on the home screen.
  p.setInt("currentGold_", 7);
  p.setString("localBotname_Player1", "Zed");
  p.setInt("currentHaptic_Factor", 3);
  // These values mimic a start that comes back from a game. Unlike the defaults, the mode keys
  // must be cleared on every menu start.
  p.setInt("_1PlayerGameMode", 1);
  p.setInt("_234PlayersGameMode", 1);
  p.setInt("partyMode", 1);
  p.setString("partyMode_Type", "234");
  g.restart();
  loadMenu(g);
  auto& q = g.prefs();
  EXPECT_EQ(q.getInt("currentGold_"), 7);
  EXPECT_EQ(q.getString("localBotname_Player1"), "Zed");
  EXPECT_EQ(q.getInt("currentHaptic_Factor"), 3);
  EXPECT_EQ(q.getInt("_1PlayerGameMode"), 0);
  EXPECT_EQ(q.getInt("_234PlayersGameMode"), 0);
  EXPECT_EQ(q.getInt("partyMode"), 0);
  EXPECT_EQ(q.getString("partyMode_Type"), "");
}

TEST(MenuStartup, InstallThatPredatesDetectionIsMarkedAndKeepsItsGold) {
  TestGame g;
  // The daily reward guard without the detector's guard is the sign of an older install. That
  // guard also keeps the default 50 from replacing the 321.
  g.prefs().setInt("firstOpenforDailyRew", 1);
  g.prefs().setInt("currentGold_", 321);
  pg::Log::Capture log;
  loadMenu(g);
  EXPECT_EQ(g.prefs().getInt("firstAlreadyInstalled"), 1);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 321);
  EXPECT_TRUE(log.contains("// oyun daha önce yüklenmiş."));
  // Migrations still run behind their own guards.
  EXPECT_EQ(g.prefs().getString("localBotname_Player2"), "Angel");
}

TEST(MenuStartup, TestMarketGoldOnlyWithTheSetting) {
  TestGame g;
  // Must be set before the load, because the first start writes the gold: 50000 here in place of
  // the usual 50.
  g.engine().settings().set("testMarketMode", "1");
  loadMenu(g);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 50000);
}

TEST(MenuStartup, EmptyBotNameListsAreGuarded) {
  TestGame g;
  // Plain load is used instead of loadMenu, so no frame is asked for before the lists are emptied.
  g.load("MainMenu");
  auto& m = menu(g);
  m.nameList_1.clear();
  m.nameList_2.clear();
  pg::Log::Capture log;
  m.setBotNames_onePlayerGames();
  EXPECT_EQ(g.prefs().getString("localBotname_Player1"), "Alex");
  EXPECT_EQ(g.prefs().getString("localBotname_Player2"), "Angel");
  // The third name is only required to be present, while the first two must be exactly the
  // defaults.
  EXPECT_FALSE(g.prefs().getString("localBotname_Player3").empty());
  EXPECT_TRUE(log.contains("nameList_1 is empty"));
}

TEST(MenuStartup, DeveloperKeysNeedTheDeveloperSetting) {
  for (bool devKeys : {false, true}) {
    // The option is taken when the game is built, so each value needs a new TestGame.
    TestGame g(testing_support::TestGameOptions{.devKeys = devKeys, .prefsFileContents = {}});
    skipFirstUse(g);
    loadMenu(g);
    const int before = g.prefs().getInt("currentGold_");
    auto& in = pg::Input::of(g.engine());
    in.pressKey(pg::Key::G);
    in.releaseKey(pg::Key::G);
    g.frames(1);
    g.scaledSeconds(0.5);
    // Comparing the difference keeps the check independent of the gold a first start hands out.
    EXPECT_EQ(g.prefs().getInt("currentGold_") - before, devKeys ? 1000 : 0) << "dev keys " << devKeys;
  }
}
