/*
 * Drives the loaded menu with back presses, taps and direct controller calls, then compares open
 * flags, active objects, labels and stored preferences. Each test builds its own TestGame, and all
 * but the first-use one call skipFirstUse before loadMenu, since a fresh install would otherwise
 * open the language panel. An open flag changes at once while its object lingers until scaled time
 * has passed, so flags are checked straight after a press and objects after g.scaledSeconds.
 * Preferences link the steps: a choice made in one step decides what a later press or menu start
 * does.
 */
#include <gtest/gtest.h>

#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using testing_support::TestGame;

TEST(MenuPanels, BackClosesTheTopmostPanelThenCountsDownAndQuits) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  m.SettingsMenuIn();
  m.rateUsPanelOpen();
  g.frames(1);
  ASSERT_TRUE(m.gameSettingsOpenFlag);
  ASSERT_TRUE(m.rateUsOpenFlag);

  pressBack(g);  // settings sit higher in the chain than rate-us
  EXPECT_FALSE(m.gameSettingsOpenFlag);
  EXPECT_TRUE(m.rateUsOpenFlag);
  EXPECT_TRUE(active(g, "settingsPanel"));  // deactivated 0.3 s after the close began
  g.scaledSeconds(0.35);
  EXPECT_FALSE(active(g, "settingsPanel"));

  pressBack(g);
  EXPECT_FALSE(m.rateUsOpenFlag);
  // Closing rate-us with the back key also stores an answer, so this route must keep writing the
  // preference and not merely hide the panel.
  EXPECT_EQ(g.prefs().getInt("rateUs_Call"), 2);
  g.scaledSeconds(0.35);

  pressBack(g);  // home screen: the countdown
  EXPECT_TRUE(m.quitFlag);
  EXPECT_TRUE(active(g, "quitPanelObj"));
  EXPECT_EQ(labelText(g, "quittimercounter"), "3");
  // The first step of the countdown comes at 1.4 scaled seconds and the next at 3.4, so at 1.5 the
  // label has dropped once, from 3 to 2.
  g.scaledSeconds(1.5);
  EXPECT_EQ(labelText(g, "quittimercounter"), "2");
  EXPECT_FALSE(g.engine().quitRequested());
  // The first press on the home screen only starts the countdown; a second one while it runs asks
  // the engine to quit.
  pressBack(g);
  EXPECT_TRUE(g.engine().quitRequested());
}

TEST(MenuPanels, CountdownEndsAndCancelRestartsFromThree) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  pressBack(g);
  // The sum is 6.7 seconds, so 7.0 leaves a small margin. Running out closes the panel and does
  // not quit.
  g.scaledSeconds(7.0);  // 1.4 + 2 + 2 + 1 and the 0.3 s deactivation
  EXPECT_FALSE(m.quitFlag);
  EXPECT_FALSE(active(g, "quitPanelObj"));
  // The earlier countdown has ended, so this press counts as a first one again and opens a new
  // countdown.
  pressBack(g);
  EXPECT_TRUE(m.quitFlag);
  g.scaledSeconds(1.5);
  m.quitBackFunction();
  EXPECT_FALSE(m.quitFlag);
  // 1.5 + 3 = 4.5 seconds since the press. A countdown still running would have passed its second
  // step at 3.4 and left the 2 behind.
  g.scaledSeconds(3);
  EXPECT_EQ(labelText(g, "quittimercounter"), "2");  // the cancelled countdown did not go on
  // The label keeps its old 2 while the panel is closed; opening it again is what puts back the 3.
  pressBack(g);
  EXPECT_EQ(labelText(g, "quittimercounter"), "3");
  EXPECT_FALSE(g.engine().quitRequested());
}

TEST(MenuPanels, FirstUseLanguagePanelIsNotClosedByBackUntilChosenOnce) {
  TestGame g;
  auto& m = loadMenu(g);  // a fresh install opens the language panel
  ASSERT_TRUE(m.inFirstLanguageOpenFlag);
  pressBack(g);
  EXPECT_TRUE(m.inFirstLanguageOpenFlag);
  EXPECT_TRUE(m.quitFlag);  // the press went on to the home screen
  // Cancels the countdown begun by the press above, so the first-use steps go on without it.
  m.quitBackFunction();
  // Language, then age, then privacy.
  tap(g, "languageDoneButton");
  EXPECT_FALSE(m.inFirstLanguageOpenFlag);
  EXPECT_TRUE(m.selectAgeSetFlag);
  EXPECT_EQ(g.prefs().getInt("inFirstLanguageSelected"), 1);
  // With the choice already stored, opening and closing the language panel again leaves the age
  // step open.
  m.inFirstLanguageOpen();
  m.inFirstLanguageClose();
  EXPECT_TRUE(m.selectAgeSetFlag);
}

TEST(MenuSettings, HardNeedsLevelEight) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  m.SettingsMenuIn();
  g.frames(1);
  tap(g, "hardText");
  // The refused tap leaves the stored 1 as it was. Accepted taps below store 2 for hard and 0 for
  // easy.
  EXPECT_EQ(g.prefs().getInt("currentSelectedBots_Status"), 1);
  EXPECT_TRUE(m.inInsuffLevelOpenFlag);
  EXPECT_TRUE(active(g, "clickInsuffLevelPanel"));
  EXPECT_EQ(labelText(g, "LevelLevelAmounth"), "LEVEL 8");
  EXPECT_EQ(labelText(g, "LevelLevelAmounthShad"), "LEVEL 8");
  pressBack(g);  // the level panel is first in the chain
  EXPECT_FALSE(m.inInsuffLevelOpenFlag);
  EXPECT_TRUE(m.gameSettingsOpenFlag);

  // The level is changed behind the open settings panel, without a reload, and the next tap
  // already obeys it. Level 8 itself is enough.
  g.prefs().setInt("sonLevelDegeri", 8);
  tap(g, "hardText");
  EXPECT_EQ(g.prefs().getInt("currentSelectedBots_Status"), 2);
  EXPECT_TRUE(active(g, "tick_hardText"));
  EXPECT_FALSE(active(g, "tick_normalText"));
  tap(g, "easyText");
  EXPECT_EQ(g.prefs().getInt("currentSelectedBots_Status"), 0);
  EXPECT_TRUE(active(g, "tick_easyText"));
}

TEST(MenuSettings, HapticsAndNames) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  m.SettingsMenuIn();
  g.frames(1);
  // The stored values run against intuition: a new install holds 1, which ticks "off", and
  // choosing "on" stores 0.
  EXPECT_TRUE(active(g, "tick_offText"));
  tap(g, "onText");
  EXPECT_EQ(g.prefs().getInt("currentSelectedHaptic_Status"), 0);
  EXPECT_TRUE(active(g, "tick_onText"));
  EXPECT_FALSE(active(g, "tick_offText"));

  auto* field = g.scene().find("Bot3_Username/Bar/Input Area");
  ASSERT_NE(field, nullptr);
  // An empty name is stored as it stands and does not fall back to the default. Note the numbering
  // too: the Bot3 field writes the Player2 key.
  field->getComponent<pg::InputField>()->setValue("");
  m.saveLocalUsername(g.scene().find("Bot3_Username"));
  EXPECT_EQ(g.prefs().getString("localBotname_Player2"), "");
  field->getComponent<pg::InputField>()->setValue("Rex");
  m.saveLocalUsername(g.scene().find("Bot3_Username"));
  EXPECT_EQ(g.prefs().getString("localBotname_Player2"), "Rex");
  m.saveLocalUsername(g.scene().find("settingsCloseButton"));  // not a name field: nothing stored
  EXPECT_EQ(g.prefs().getString("localBotname_Player2"), "Rex");
}

TEST(MenuGates, RateUsLaterSkipsThreeEligibleStartsNeverEndsIt) {
  TestGame g;
  skipFirstUse(g);
  g.prefs().setInt("playedGameCount", 2);
  EXPECT_TRUE(loadMenu(g).rateUsOpenFlag);
  // The controller is fetched again through menu(g), because loadMenu has just built a new scene.
  menu(g).rateUsPanelOutLater();
  for (int start = 1; start <= 3; ++start) EXPECT_FALSE(loadMenu(g).rateUsOpenFlag) << "start " << start;
  EXPECT_TRUE(loadMenu(g).rateUsOpenFlag);
  menu(g).rateUsPanelOutNever();
  // Five starts outlast the three that "later" skips, so a "never" treated like "later" would fail
  // here on the fourth.
  for (int start = 1; start <= 5; ++start) EXPECT_FALSE(loadMenu(g).rateUsOpenFlag);
  g.prefs().setInt("playedGameCount", 3);
  // Clears the "never" answer, leaving the odd game count as the reason the panel stays closed.
  g.prefs().setInt("rateUs_Call", 0);
  EXPECT_FALSE(loadMenu(g).rateUsOpenFlag);  // odd counts are not eligible
}

TEST(MenuGates, BirthDateMustBeARealDate) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  m.selectAgeSetOpen();
  EXPECT_FALSE(m.birthDateValid());  // nothing moved yet
  m.yearIncrease();
  EXPECT_EQ(m.ageYear, 1960);
  struct Case {
    int month, day, year;
    bool valid;
  };
  // The February rows cover the leap year rule: 1960 divides by 4, 1961 does not, 1900 divides by
  // 100 but not by 400, and 2000 divides by 400. Day 0 and April 31 test the lower and upper ends
  // of a month.
  for (Case c : {Case{2, 30, 1960, false}, Case{2, 29, 1961, false}, Case{2, 29, 1960, true}, Case{4, 31, 1990, false},
                 Case{12, 31, 2019, true}, Case{1, 0, 2000, false}, Case{2, 29, 1900, false}, Case{2, 29, 2000, true}}) {
    m.ageMonth = c.month;
    m.ageDay = c.day;
    m.ageYear = c.year;
    EXPECT_EQ(m.birthDateValid(), c.valid) << c.month << "/" << c.day << "/" << c.year;
  }
  m.ageMonth = 4;
  m.ageDay = 31;
  m.ageYear = 1990;
  // The confirm button follows the date fields on the next frame, so a frame must pass before its
  // state is read.
  g.frames(1);
  EXPECT_FALSE(g.scene().find("AgeSettingsConfirmButton")->getComponent<pg::Button>()->interactable);
  // Closing with April 31 is refused: the panel stays open and nothing is recorded, even when the
  // call does not come from the disabled button.
  m.selectAgeSetClose();
  EXPECT_TRUE(m.selectAgeSetFlag);
  EXPECT_EQ(g.prefs().getInt("ageFirstSelected"), 0);
  m.ageDay = 30;
  g.frames(1);
  EXPECT_EQ(labelText(g, "dayText"), "30");
  EXPECT_TRUE(g.scene().find("AgeSettingsConfirmButton")->getComponent<pg::Button>()->interactable);
  tap(g, "AgeSettingsConfirmButton");
  EXPECT_EQ(g.prefs().getInt("ageFirstSelected"), 1);
  EXPECT_EQ(g.prefs().getString("playerBirthDay"), "30");
  EXPECT_TRUE(m.setPrivacyPolicyFlag);
  m.setPrivacyPolicyPanelClose();  // not ticked: nothing
  EXPECT_EQ(g.prefs().getInt("readyToPlayFull"), 0);
  g.scene().find("privacyPolicyCheckbox")->getComponent<pg::Toggle>()->setValue(true);
  m.setPrivacyPolicyPanelClose();
  EXPECT_EQ(g.prefs().getInt("readyToPlayFull"), 1);
  EXPECT_FALSE(m.setPrivacyPolicyFlag);
}

TEST(MenuGates, CrossPromotionRefusalsAndDownload) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  // The result depends on what is already stored: the same refusal gives -10 the first time and
  // -25 the second, so these calls must stay in this order.
  m.adsBraskDuelPanelOut_NoThanks();
  EXPECT_EQ(g.prefs().getInt("adsBraskDuel"), -10);
  m.adsBraskDuelPanelOut_NoThanks();
  EXPECT_EQ(g.prefs().getInt("adsBraskDuel"), -25);
  m.adsBraskDuelPanelOut_Download();
  EXPECT_EQ(g.prefs().getInt("adsBraskDuel"), -50);
}
