/*
 * Exercises checkPrice and checkLevel, which either take the gold and return true or leave it
 * alone and return false, then the panels a refusal opens. Level and gold are written to the
 * preferences after loadMenu and read back from there, while dailyRewardOpenFlag on the controller
 * holds the gold and experience panels back. The later tests follow those panels through their
 * buttons and the back key, with flags falling at once and objects going inactive after scaled
 * time.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using testing_support::TestGame;

namespace {

// Counts how often the recorded audio output got the controller's buy sound, which gives a sign of
// a sale apart from the return value and the balance.
int buySounds(TestGame& g) {
  return pg::AudioSystem::of(g.engine()).recorder()->count(menu(g).buttonBuySound);
}

}  // namespace

TEST(PriceAndLevelChecks, SpendOnlyWhatTheLevelAndPurseAllow) {
  struct Case {
    const char* what;
    int level, gold;
    int needLevel, price;  // needLevel 0: the plain price check
    bool sold;
    int goldAfter;
    bool goldPanel, levelPanel;
    bool dailyRewardOpen = false;
  };
  // Prices are inclusive: 200 gold buys at 200 and leaves 0, while 199 is refused and stays 199. A
  // level that is too low opens the level panel and leaves even 5000 gold untouched.
  const Case cases[] = {
      {"exactly the price", 0, 200, 0, 200, true, 0, false, false},
      {"one short", 0, 199, 0, 200, false, 199, true, false},
      {"one short, daily reward on screen", 0, 199, 0, 200, false, 199, false, false, true},
      {"level reached, enough gold", 3, 100, 3, 100, true, 0, false, false},
      {"level reached, short of gold", 3, 99, 3, 100, false, 99, true, false},
      {"a negative price is no sale", 0, 50, 0, -5, false, 50, false, false},
      {"level too low, rich", 3, 5000, 5, 100, false, 5000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    skipFirstUse(g);
    auto& m = loadMenu(g);  // a first start writes its own gold
    // Written after loadMenu because the start would otherwise put its own values over them.
    g.prefs().setInt("sonLevelDegeri", c.level);
    g.prefs().setInt("currentGold_", c.gold);
    m.dailyRewardOpenFlag = c.dailyRewardOpen;
    // A needLevel of 0 picks the plain price check, so no row can test checkLevel with a level of
    // 0.
    const bool sold = c.needLevel ? m.checkLevel(c.needLevel, c.price) : m.checkPrice(c.price);
    g.frames(1);
    EXPECT_EQ(sold, c.sold);
    EXPECT_EQ(g.prefs().getInt("currentGold_"), c.goldAfter);
    EXPECT_EQ(buySounds(g) > 0, c.sold);
    EXPECT_EQ(m.inClickGoldOpenFlag, c.goldPanel);
    EXPECT_EQ(active(g, "clickGoldPanel"), c.goldPanel);
    EXPECT_EQ(m.inInsuffLevelOpenFlag, c.levelPanel);
    if (c.levelPanel) {
      // The text is fixed because the one row that expects this panel asks for level 5; another
      // such row with a different level would need its own text.
      EXPECT_EQ(labelText(g, "LevelLevelAmounth"), "LEVEL 5");
      EXPECT_EQ(labelText(g, "LevelLevelAmounthShad"), "LEVEL 5");
    }
  }
}

TEST(PriceAndLevelChecks, ClosingTheLevelPanelShowsWhatTheNextLevelPays) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  g.prefs().setInt("sonLevelDegeri", 3);
  testing_support::UiDriver ui(g);
  // Level 3 against a needed 4 refuses even at price 0, so the level rule holds without any help
  // from the purse.
  EXPECT_FALSE(m.checkLevel(4, 0));
  g.scaledSeconds(0.35);
  ASSERT_TRUE(ui.tap("insuffLevelCloseButton"));
  EXPECT_FALSE(m.inInsuffLevelOpenFlag);
  EXPECT_TRUE(m.levelExpandedOpenFlag);
  EXPECT_EQ(ui.labelText("levelExpandedLevel"), "LEVEL: 3");
  EXPECT_EQ(ui.labelText("levelExpandedLevelShad"), "LEVEL: 3");
  // Leaving level 3 pays 300. The label shows the reward for the current level, matching the
  // "LEVEL: 3" beside it.
  EXPECT_EQ(ui.labelText("levelExpandedGold"), "300");
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "clickInsuffLevelPanel"));

  // Its video question closes it; the back key closes the question.
  ASSERT_TRUE(ui.tap("levelExpandedVideoButton"));
  EXPECT_FALSE(m.levelExpandedOpenFlag);
  EXPECT_TRUE(m.areYouSureWatchAds_level);
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "levelExpandedPanel"));

  // Opened again by a direct call, so that the back key is tested as a second way to close the
  // same panel.
  m.levelExpandedPanelOpen();
  g.frames(1);
  ui.back();
  EXPECT_FALSE(m.levelExpandedOpenFlag);
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "levelExpandedPanel"));
}

TEST(PriceAndLevelChecks, GoldAndExperiencePanelsOpenCloseAndYieldToTheDailyReward) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  testing_support::UiDriver ui(g);

  // With the daily reward on screen both open calls must do nothing at all, neither raising a flag
  // now nor showing a panel a frame later.
  m.dailyRewardOpenFlag = true;
  m.inInsuffGoldPanelOpen();
  m.inXpPanelOpen();
  g.frames(1);
  EXPECT_FALSE(m.inClickGoldOpenFlag);
  EXPECT_FALSE(m.inClickXpOpenFlag);
  EXPECT_FALSE(active(g, "clickGoldPanel"));
  EXPECT_FALSE(active(g, "clickXpPanel"));
  m.dailyRewardOpenFlag = false;

  m.inInsuffGoldPanelOpen();
  g.scaledSeconds(0.35);
  ASSERT_TRUE(ui.tap("goldPanelVideoButton"));  // the video offer takes its place
  EXPECT_FALSE(m.inClickGoldOpenFlag);
  EXPECT_TRUE(m.areYouSureWatchAds);
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "clickGoldPanel"));
  // Puts the video question away so that the back press further down is left for the experience
  // panel.
  m.areYouSureWatchVideoClose();

  m.inXpPanelOpen();
  g.scaledSeconds(0.35);
  EXPECT_TRUE(active(g, "clickXpPanel"));
  ui.back();
  EXPECT_FALSE(m.inClickXpOpenFlag);
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "clickXpPanel"));
}
