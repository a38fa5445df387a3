// What happens in the first frames of a scene: the level's first-run values
// against a grant made in the same frame, the menu's decorative tweens and
// their end at a game selection, and the menu theme's loop.
#include <gtest/gtest.h>

#include "platform/audio/AudioLibrary.h"
#include "menu/Level.h"
#include "platform/audio/AudioSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using testing_support::TestGame;
using testing_support::UiDriver;

TEST(LevelFirstRun, RematchRewardOnAFreshInstallKeepsItsExperience) {
  // A fresh install that goes straight into a game (the menu never ran) with
  // the rematch reward pending: the match controller grants in its start.
  TestGame g;
  g.prefs().setInt("isItClaiming_RestartMode", 1);
  g.prefs().setString("gameType", "_234Players_Map_2_Combat");
  g.prefs().setInt("playerCount", 2);
  g.load("_234Players_Map_2_Combat");
  g.frames(1);
  EXPECT_EQ(g.prefs().getInt("isItClaiming_RestartMode"), 0);
  EXPECT_EQ(g.prefs().getInt("oneTimePrefForLevelSystem"), 1);
  EXPECT_EQ(g.prefs().getInt("sonLevelDegeri"), 1);
  EXPECT_EQ(g.prefs().getInt("currentGiftCount"), 1);
  EXPECT_FLOAT_EQ(g.prefs().getFloat("sonXpDegeri"), 0.25f + 0.05f);
  g.scaledSeconds(1.5);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), 10);
  EXPECT_EQ(UiDriver(g).labelText("levelXpAmounth"), "30/100");
  EXPECT_EQ(UiDriver(g).labelText("levelText"), "1");
}

TEST(LevelFirstRun, SeedsOnceAndNeverOverAStoredLevel) {
  TestGame g;
  skipFirstUse(g);
  g.prefs().setInt("oneTimePrefForLevelSystem", 1);
  g.prefs().setInt("sonLevelDegeri", 4);
  g.prefs().setFloat("sonXpDegeri", 0.6f);
  loadMenu(g);
  EXPECT_EQ(g.prefs().getInt("sonLevelDegeri"), 4);
  EXPECT_FLOAT_EQ(g.prefs().getFloat("sonXpDegeri"), 0.6f);
  EXPECT_EQ(labelText(g, "levelXpAmounth"), "60/100");
  EXPECT_EQ(g.prefs().getInt("currentGiftCount"), 0);  // not written again
}

TEST(MenuTweens, HomeAnimationsLoopUntilAGameIsChosen) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  auto& tweens = pg::Tweens::of(g.scene());
  for (auto* o : {m.Tween_Tanks_1.get(), m.Tween_Sumos_1.get(), m.LightSet_1.get()}) {
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(tweens.count(*o), 1) << o->name;
  }
  // Still looping long after a single play would have ended.
  g.scaledSeconds(5.0);
  EXPECT_EQ(tweens.count(*m.Tween_Tanks_1), 1);

  UiDriver ui(g);
  ASSERT_TRUE(ui.tap("homeButton_234Players"));
  g.scaledSeconds(1.0);
  ASSERT_TRUE(ui.tap("56"));
  g.frames(1);
  for (auto* o : {m.Tween_Tanks_1.get(), m.Tween_Sumos_1.get(), m.LightSet_1.get()})
    EXPECT_EQ(tweens.count(*o), 0) << o->name;
  const pg::Vec3 at = m.Tween_Tanks_1->transform().localPosition();
  g.scaledSeconds(1.0);
  EXPECT_EQ(m.Tween_Tanks_1->transform().localPosition(), at) << "a killed tween moves nothing";
}

TEST(MenuTheme, LoopWaitsTheClipsLength) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  auto* rec = pg::AudioSystem::of(g.engine()).recorder();
  ASSERT_NE(rec, nullptr);
  const float length = pg::AudioLibrary::of(g.engine()).get(m._mainTheme)->length();
  ASSERT_GT(length, 1.0f);
  m.startCoroutine("PlayStartThemeLoopNum");
  g.scaledSeconds(2.25 + 0.1);
  auto plays = rec->played(m._mainTheme);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].source, "themeLoop");
  EXPECT_FLOAT_EQ(plays[0].volumeScale, 0.35f);
  g.scaledSeconds(length - 0.2);
  EXPECT_EQ(rec->count(m._mainTheme), 1);
  g.scaledSeconds(0.2);
  ASSERT_EQ(rec->count(m._mainTheme), 2);
  plays = rec->played(m._mainTheme);
  EXPECT_NEAR(plays[1].gameTime - plays[0].gameTime, length, 2 * 1.4 / 60);

  // With effects off the loop ends after the current play.
  g.prefs().setInt("effectToggleStatus", 1);
  g.scaledSeconds(length * 2 + 0.2);
  EXPECT_EQ(rec->count(m._mainTheme), 2);
}
