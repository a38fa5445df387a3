// The customization step of the menu as a whole: the launch flow through the
// uniform and hat screens to the game, which panel follows a close and when,
// the commit-and-close routines, and the reduced hat screens' close routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "customization/CustomizationScreen.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "tests/customization/HatScreenSupport.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using namespace hat_test;
using testing_support::TestGame;

// One continuous session: each block relies on the state the block before it left, so steps can't
// be reordered. The seat count of two decides which seat panels are active, and the locked hat has
// to be taken back before the final tap, because Start is hidden while it is browsed.
TEST(CustomizationLaunch, TwoSeatsGoThroughTheUniformAndHatScreensToTheGame) {
  TestGame g;
  skipFirstUse(g);
  auto& m = loadMenu(g);
  testing_support::UiDriver ui{g};
  ASSERT_TRUE(ui.tap("homeButton_234Players"));
  g.scaledSeconds(1.0);
  ASSERT_TRUE(ui.tap("56"));
  g.frames(2);
  ASSERT_TRUE(ui.tap("PlayerCountButton_2"));
  auto& uniforms = uniform_test::screen(g);
  auto& c = hats(g);

  // The uniform screen opens 0.3 scaled seconds on; at the end of that frame the hats type follows.
  pg::Log::Capture log;
  // The wait is split around the 0.3 second mark. At 0.25 the flag must still be false. After that
  // the game is stepped only until the flag turns true, so the checks below see the very frame in
  // which the screens open.
  g.scaledSeconds(0.25);
  EXPECT_FALSE(m.blueCostimizeEnable);
  ASSERT_TRUE(g.stepUntil([&] { return m.blueCostimizeEnable; }, 120));
  EXPECT_EQ(g.prefs().getInt("customizationType"), 1);
  // Both panels are active at this moment only, since the uniform panel is hidden a little later
  // by its close routine. These two checks must therefore come before more time is stepped.
  EXPECT_TRUE(shown(uniforms.customizeMainPanelObj)) << "opened, and closing";
  EXPECT_TRUE(shown(c.customizeMainPanelObj));
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("Cs Open Cust Status") != std::string::npos; }),
            2)
      << "both screens opened";
  // Half a second outlasts the close routine with its follow-up step, so a seat count panel that
  // was going to open would be open by now.
  g.scaledSeconds(0.5);
  EXPECT_FALSE(shown(uniforms.customizeMainPanelObj));
  EXPECT_FALSE(m.playerCountPanelOpenFlag) << "the uniform screen's close opens no panel over the hats";
  EXPECT_TRUE(shown(c.customizeMainPanelObj));
  // Seat panels are indexed from 0, so with two people index 1 is the last active one and index 2
  // the first inactive one.
  EXPECT_TRUE(c.playerLocalCustObjs[1]->activeSelf());
  EXPECT_FALSE(c.playerLocalCustObjs[2]->activeSelf());

  // Seat 2 browses to the locked hat 7: its buy panel only, and no Start.
  ASSERT_TRUE(ui.tap("blueguardTab"));
  // Seven presses take the browsed hat from 0 to 7. The key with the trailing 2 holds the browsed
  // hat. The key without it holds the committed one, which browsing leaves alone.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(ui.tap("blueguardRight"));
  EXPECT_EQ(g.prefs().getInt("sira2_blueguard2"), 7);
  // Every slot is compared, not just the second, so a buy panel showing up in a wrong slot fails
  // as well.
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(shown(c.*game::CustomizationScreen::slotObjects()[static_cast<size_t>(slot)].buyObject), slot == 1);
  EXPECT_FALSE(shown(c._1playerStartButton));

  // The slot 3 tab takes the locked hat back.
  ASSERT_TRUE(ui.tap("redpivotTab"));
  // Leaving a slot on a locked hat puts its browsed key back to the committed hat, here from 7 to
  // 0. With no locked hat browsed, the buy panel goes and Start returns.
  EXPECT_EQ(g.prefs().getInt("sira2_blueguard2"), 0);
  EXPECT_EQ(g.prefs().getInt("sira2_blueguard"), 0);
  EXPECT_TRUE(shown(c.dummyredpivot));
  EXPECT_FALSE(shown(c.dummyblueguard));
  EXPECT_FALSE(shown(c.BUYCURRENTFORMblueguard));
  EXPECT_TRUE(shown(c._1playerStartButton));
  // The scale 3.8 marks the selected slot, and the background takes the colour with the same
  // index. The redpivot slot has index 2 in both lists.
  EXPECT_FLOAT_EQ(c.playerLocalCustObjs[2]->transform().localScale().x, 3.8f);
  EXPECT_EQ(c.BackgroundBlue->getComponent<pg::Sprite>()->color, c.custBgColors[2]);

  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  g.frames(1);
  EXPECT_EQ(g.scene().name(), "_234Players_Map_2_Combat");
}

// --- which panel follows a close ------------------------------------------------------------------

enum class Follow { Nothing, SeatCount, Bracket };

// One row of the table below. The rows are filled by position, so a field added or moved here
// shifts the meaning of every row.
struct CloseCase {
  const char* name;
  bool hatScreen;  // else the uniform screen
  // Values for three stored keys. A panel follows the back key only with input 0; the tournament
  // then wins over the multi-seat list, as the row with both at 1 shows.
  int input, tournament, multiSeatList;
  // What closes: the back key, or a type tab (the uniforms tab or the hats tab).
  const char* typeTab;  // nullptr: the back key
  // Runs once the close has begun but before time moves on, so a case can change a key while the
  // routine is waiting. Rows without such a step leave it empty, and the test checks for that
  // before calling it.
  std::function<void(TestGame&)> duringClose;
  Follow follows;
};
// GoogleTest finds this by argument type and prints the row's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
class CustomizationCloseFollows : public ::testing::TestWithParam<CloseCase> {};

// The keys are written after the screen has opened, so nothing stored on the way in can replace
// the values of the case. The two waits then enclose the 0.3 second mark: nothing may have
// followed at 0.27, and the outcome is read at 0.37.
TEST_P(CustomizationCloseFollows, AfterPointThreeScaledSeconds) {
  const CloseCase& cc = GetParam();
  HatGame s;
  auto& m = menu(s.g);
  auto& p = s.g.prefs();
  if (cc.hatScreen) s.openHats();
  else s.openFromCustomizeButton();
  p.setInt("customizeInputMode", cc.input);
  p.setInt("tournamentMode", cc.tournament);
  p.setInt("_234PlayersGameMode", cc.multiSeatList);
  if (cc.typeTab) ASSERT_TRUE(s.ui.tap(cc.typeTab));
  else s.ui.back();
  if (cc.duringClose) cc.duringClose(s.g);
  s.g.scaledSeconds(0.27);
  EXPECT_FALSE(m.playerCountPanelOpenFlag) << "not before the close routine's two waits";
  EXPECT_FALSE(m.inFixtureOpenFlag);
  s.g.scaledSeconds(0.1);
  EXPECT_EQ(m.playerCountPanelOpenFlag, cc.follows == Follow::SeatCount);
  EXPECT_EQ(m.inFixtureOpenFlag, cc.follows == Follow::Bracket);
  EXPECT_EQ(menu_test::active(s.g, "fixturPanel"), cc.follows == Follow::Bracket);
  // The back key leaves the flag false. A type tab closes one screen and opens the next, so the
  // flag is true again by now, even when the uniforms tab is pressed on the uniform screen itself.
  EXPECT_EQ(m.blueCostimizeEnable, cc.typeTab != nullptr);
}

// Neighbouring rows differ in little, so a failure points at one key: the first two differ only in
// the multi-seat list, 1 giving the seat count panel and 0 nothing. The tab rows repeat key values
// that bring up a panel after the back key and expect none. Row names become test names, so they
// must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, CustomizationCloseFollows,
    ::testing::Values(
        CloseCase{"uniformsBackOnTheMultiSeatList", false, 0, 0, 1, nullptr, {}, Follow::SeatCount},
        CloseCase{"uniformsBackOnTheOnePersonList", false, 0, 0, 0, nullptr, {}, Follow::Nothing},
        CloseCase{"uniformsBackInATournament", false, 0, 1, 1, nullptr, {}, Follow::Bracket},
        CloseCase{"tournamentOnAnyType", false, 0, 1, 0, nullptr,
                  [](TestGame& g) { g.prefs().setInt("customizationType", 3); }, Follow::Bracket},
        CloseCase{"uniformsBackOnlyToCustomize", false, 1, 1, 1, nullptr, {}, Follow::Nothing},
        CloseCase{"hatsBackOnTheMultiSeatList", true, 0, 0, 1, nullptr, {}, Follow::SeatCount},
        CloseCase{"hatsBackInATournament", true, 0, 1, 0, nullptr, {}, Follow::Bracket},
        CloseCase{"switchToHats", false, 0, 0, 1, "customizationTypebutton_Hats_1", {}, Follow::Nothing},
        CloseCase{"switchToHatsInATournament", false, 0, 1, 1, "customizationTypebutton_Hats_1", {},
                  Follow::Nothing},
        CloseCase{"uniformsTabPressedAgain", false, 0, 0, 1, "customizationTypebutton_Forms_1", {}, Follow::Nothing},
        CloseCase{"switchToUniforms", true, 0, 0, 1, "customizationTypebutton_Forms_2", {}, Follow::Nothing}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST(CustomizationClose, TheRoutineHidesTheScreenInTwoSteps) {
  HatGame s;
  s.openHats();
  auto& c = s.hats();
  // Switched off by hand so that finding it active at the end proves the routine turned it on.
  c.BackgroundBlue->setActive(false);
  s.ui.back();
  // First step: the slot's display and all tabs are gone before any waiting, while the main panel
  // stays. It is hidden in the second step, between 0.15 and 0.23 scaled seconds.
  EXPECT_FALSE(shown(c.dummybluepivot));
  for (const auto& slot : game::CustomizationScreen::slotObjects()) EXPECT_FALSE((c.*slot.tab)->activeSelf());
  EXPECT_TRUE(c.customizeMainPanelObj->activeSelf());
  s.g.scaledSeconds(0.15);
  EXPECT_TRUE(c.customizeMainPanelObj->activeSelf());
  s.g.scaledSeconds(0.08);
  EXPECT_FALSE(c.customizeMainPanelObj->activeSelf());
  EXPECT_TRUE(c.BackgroundBlue->activeSelf());
}

// --- commit-and-close --------------------------------------------------------------------------------

TEST(CustomizationCommitAndClose, TheUniformScreenWearsNoLockedUniform) {
  uniform_test::ScreenGame s;
  auto& c = s.screen();
  auto& p = s.g.prefs();
  s.openFromCustomizeButton();
  // Only slot 3's loaded lock for uniform 5 is cleared, and no lock key is written, so the commit
  // has to go by the list in memory. Uniform 12 in slot 1 stays locked.
  c.formalarLockStatusRedPivot[5] = false;
  p.setInt("sira_bluepivot2", 12);  // locked
  p.setInt("sira_redpivot2", 5);    // open
  c.successcloseCustomize();
  EXPECT_FALSE(menu(s.g).blueCostimizeEnable);
  // The locked choice is dropped on both sides: the committed key stays 0 and the browsed key goes
  // from 12 back to 0. The open uniform 5 passes and is worn at once, before the panel hides.
  EXPECT_EQ(p.getInt("sira_bluepivot"), 0);
  EXPECT_EQ(p.getInt("sira_bluepivot2"), 0);
  EXPECT_EQ(p.getInt("sira_redpivot"), 5);
  EXPECT_EQ(uniform_test::worn(c.dummyredpivot_2), c.Green_formalar[5]);
  s.g.scaledSeconds(0.15);
  EXPECT_TRUE(c.customizeMainPanelObj->activeSelf());
  s.g.scaledSeconds(0.08);
  EXPECT_FALSE(c.customizeMainPanelObj->activeSelf());
}

TEST(ReducedHatScreens, CommitAndCloseCommitsEveryBrowsedHatAndShowsNoneBeyondThirteen) {
  HatGame s;
  auto& p = s.g.prefs();
  s.openHats();
  auto& copy = component<game::Customization_4>(s.g);
  auto& c = s.hats();
  const char* browse[] = {"sira2_bluepivot2", "sira2_blueguard2", "sira2_redpivot2", "sira2_redguard2"};
  // Values at the edges of both ranges: 12 is the last index of the copy's thirteen hats, 19 the
  // last of the hat screen's twenty. The browsed values are committed as they stand, and the test
  // opens none of these hats first.
  const int hatsBrowsed[] = {4, 0, 12, 19};
  for (int k = 0; k < 4; ++k) p.setInt(browse[k], hatsBrowsed[k]);
  const std::string counter = text(c.redguard_Counterform);
  copy.successcloseCustomize();
  EXPECT_EQ(p.getInt("sira2_bluepivot"), 4);
  EXPECT_EQ(p.getInt("sira2_blueguard"), 0);
  EXPECT_EQ(p.getInt("sira2_redpivot"), 12);
  EXPECT_EQ(p.getInt("sira2_redguard"), 19);
  // The list names don't match the slot names: Blue belongs to bluepivot, Red to blueguard, Green
  // to redpivot and Yellow to redguard.
  EXPECT_EQ(shownHat(copy.Blue_formalar), 4);
  EXPECT_EQ(shownHat(copy.Green_formalar_1), 12);
  EXPECT_EQ(shownHat(copy.Yellow_formalar), -1) << "hat 19 is none of the copy's thirteen";
  EXPECT_EQ(shownHat(copy.Yellow_formalar_1), -1);
  EXPECT_EQ(text(c.redguard_Counterform), counter) << "no count for a hat beyond the copy's thirteen";
  s.g.scaledSeconds(0.25);
  EXPECT_FALSE(c.customizeMainPanelObj->activeSelf());
}

TEST(ReducedHatScreens, TheFourthTabClosesThroughTheCopyWithTheHatScreensLocks) {
  HatGame s;
  auto& p = s.g.prefs();
  auto& m = menu(s.g);
  s.openHats();
  auto& c = s.hats();
  ASSERT_TRUE(s.ui.tap("customizationTypebutton_Gloves_2"));
  s.g.scaledSeconds(0.5);
  EXPECT_EQ(p.getInt("customizationType"), 3);
  ASSERT_TRUE(shown(c.customizeMainPanelObj)) << "the fourth tab shows the hat screen";
  // Under these two values the hat screen's own back key would bring up the seat count panel,
  // which gives the later check for no panel its meaning.
  p.setInt("customizeInputMode", 0);
  p.setInt("_234PlayersGameMode", 1);
  // Hat 15 lies beyond the copy's thirteen, so it can only be committed if the copy goes by the
  // hat screen's longer lock list. Hat 9 is within the thirteen but locked, and both of its keys
  // end at 0.
  c.sapkalarLockStatusRedPivot[15] = false;  // bought on the hat screen
  p.setInt("sira2_redpivot2", 15);
  p.setInt("sira2_redguard2", 9);  // locked
  ASSERT_TRUE(s.ui.tap("customizationTypebutton_Hats_2"));
  EXPECT_EQ(p.getInt("sira2_redpivot"), 15);
  EXPECT_EQ(p.getInt("sira2_redguard"), 0);
  EXPECT_EQ(p.getInt("sira2_redguard2"), 0);
  s.g.scaledSeconds(0.5);
  EXPECT_FALSE(m.playerCountPanelOpenFlag) << "the copy's close opens no panel over the hats";
  EXPECT_TRUE(shown(c.customizeMainPanelObj));
  EXPECT_EQ(shownHat(c.Green_formalar_1), 15);

  // Back on the fourth tab, the back key closes through the copy: nothing follows.
  ASSERT_TRUE(s.ui.tap("customizationTypebutton_Gloves_2"));
  s.g.scaledSeconds(0.5);
  p.setInt("customizeInputMode", 0);
  s.ui.back();
  s.g.scaledSeconds(0.5);
  EXPECT_FALSE(m.blueCostimizeEnable);
  EXPECT_FALSE(c.customizeMainPanelObj->activeSelf());
  EXPECT_FALSE(m.playerCountPanelOpenFlag);
}

TEST(ReducedHatScreens, TheDeactivationRoutineWaitsThenHidesAndTheSlideOutStartsIt) {
  HatGame s;
  auto& copy = component<game::Customization_3>(s.g);
  auto* bg = copy.BackgroundBlue.get();
  ASSERT_NE(bg, nullptr);
  bg->setActive(false);
  // The routine is started by its name as a string, so renaming it has to be matched here; the
  // compiler won't notice.
  copy.startCoroutine("panelDeaktif", copy.BackgroundBlue);
  s.g.scaledSeconds(0.35);
  EXPECT_FALSE(bg->activeSelf()) << "an inactive object stays inactive";

  // The first routine has run out by now: it was given 0.35 seconds and hides its object between
  // 0.28 and 0.32. It can't be the one that hides the background below, so that must come from the
  // slide-out.
  bg->setActive(true);
  menu(s.g).blueCostimizeEnable = true;
  copy.BlueCustomPanelOut();
  EXPECT_FALSE(menu(s.g).blueCostimizeEnable);
  s.g.scaledSeconds(0.28);
  EXPECT_TRUE(bg->activeSelf());
  s.g.scaledSeconds(0.04);
  EXPECT_FALSE(bg->activeSelf());
}

TEST(ReducedHatScreens, AStartOnTheThirdTabCommitsTheBrowsedHats) {
  HatGame s;
  auto& p = s.g.prefs();
  const int browsed[] = {3, 5, 0, 12};
  for (int k = 0; k < 4; ++k) p.setInt(std::string("sira2_") + game::kCustomizationSlots[k] + "2", browsed[k]);
  // A browsed uniform is planted as a control. If the start committed uniforms too, this 7 would
  // turn up in the committed key checked below.
  p.setInt("sira_blueguard2", 7);
  p.setInt("customizationType", 2);
  p.setInt("customizeInputMode", 0);
  // The start takes its scene from this key, and the test looks for the same name one frame later.
  p.setString("gameType", "_234Players_Map_2_Combat");
  menu(s.g).startGameFULL3();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.getInt(std::string("sira2_") + game::kCustomizationSlots[k]), browsed[k]);
  EXPECT_EQ(p.getInt("sira_blueguard"), 0) << "the uniforms stay";
  s.g.frames(1);
  EXPECT_EQ(s.g.scene().name(), "_234Players_Map_2_Combat");
}
