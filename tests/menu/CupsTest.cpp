/*
 * Checks how cups are earned, shown and paid out, through a loaded menu and its stored
 * preferences. The tests write their starting preferences before they load the menu, because the
 * cups are set up and the stored progress is looked at from that start on. Earning a cup leaves
 * its reward waiting, and a claim on the inspected cup pays it once and marks it taken. The screen
 * tests mostly tap real buttons and compare labels, visible objects and preferences. Cup numbers
 * run from 1 to 30, while the arrays of the cups component start at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/Achievements.h"
#include "platform/ui/Widget.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using testing_support::TestGame;

namespace {

std::string completed(int n) { return "Cups_" + std::to_string(n) + "isCompleted"; }
// Holds 0 while the cup is not earned, 1 while its reward waits and 2 once the reward is taken.
// The key has no break after the number, as in "Cups_7isReclaimed".
std::string reclaimed(int n) { return "Cups_" + std::to_string(n) + "isReclaimed"; }

game::Achievements& cups(TestGame& g) {
  auto* a = g.scene().find("Scene")->getComponent<game::Achievements>();
  // A reference cannot stand for a missing component, so a menu without one ends the test here
  // with a clear message.
  if (!a) throw std::runtime_error("no Achievements on \"Scene\"");
  return *a;
}

// The cup's picture: what a finger lands on.
std::string picture(int n) {
  // Valid for 1 to 30 only, with no check here: cup 1 reads index 0.
  return std::string(game::Achievements::cupNames()[static_cast<size_t>(n - 1)]) + "/cupPulse/cupSpin/cupPicture";
}

// A returning player whose cups were set up on an earlier start.
void returningCupsPlayer(TestGame& g) {
  skipFirstUse(g);
  // Marks the one-time setup as done. Without it the first load would clear the cup keys a test
  // has just written.
  g.prefs().setInt("cupsIcinBirKezCalisanPref", 1);
  g.prefs().setInt("oneTimePrefForLevelSystem", 1);
}

// The menu of a returning player with the cups screen open.
game::MenuController& openCups(TestGame& g) {
  // The preferences must be in place before the load. The short wait further down lets the cups
  // screen open before a test taps on it.
  returningCupsPlayer(g);
  auto& m = loadMenu(g);
  m.playerCupsMode();
  g.scaledSeconds(0.2);
  return m;
}

}  // namespace

// Cup 2 is the welcome cup, earned with its reward waiting. The leftover on cup 7 has to be gone,
// while cup 2 must survive the same reset.
TEST(Cups, FirstStartEarnsOnlyTheWelcomeCupAndShowsPageOne) {
  TestGame g;
  skipFirstUse(g);
  g.prefs().setInt(completed(7), 1);  // left over from an older install: the reset clears it
  loadMenu(g);
  g.frames(2);
  for (int n = 1; n <= game::Achievements::kCupCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(g.prefs().getInt(completed(n)), n == 2 ? 1 : 0);
    EXPECT_EQ(g.prefs().getInt(reclaimed(n)), n == 2 ? 1 : 0);
  }
  EXPECT_EQ(g.prefs().getInt("currentCupsPage"), 1);
  EXPECT_EQ(g.prefs().getInt("cupsIcinBirKezCalisanPref"), 1);
  for (int n = 1; n <= game::Achievements::kCupCount; ++n)
    EXPECT_EQ(cups(g).kupalarDizisi[n - 1]->activeSelf(), n <= 3) << n;
}

// A milestone counts when reached or passed: level 21 still earns cup 13, which level 20 earns
// too, since levels can be gained away from the menu. The near misses at level 19, nine uniforms
// and 49 wins guard the other side.
TEST(Cups, WatchersEarnWhatTheStoredProgressHasReachedOrPassed) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> keys;
    int cup;
    bool earned;
  };
  const Case cases[] = {
      {"level 3", {{"sonLevelDegeri", 3}}, 1, true},
      {"level 2", {{"sonLevelDegeri", 2}}, 1, false},
      {"two daily rewards", {{"dailyRewardClaimedCount", 2}}, 4, true},
      {"five uniforms", {{"customizeUniformBoughtCount", 5}}, 6, true},
      {"nine uniforms are not ten", {{"customizeUniformBoughtCount", 9}}, 9, false},
      {"level 20 exactly", {{"sonLevelDegeri", 20}}, 13, true},
      {"level 21: passed away from the menu", {{"sonLevelDegeri", 21}}, 13, true},
      {"level 19", {{"sonLevelDegeri", 19}}, 13, false},
      {"61 is past 60", {{"sonLevelDegeri", 61}}, 25, true},
      {"mission 15", {{"Mission_15isCompleted", 1}}, 11, true},
      {"52 blue wins", {{"blueTeamTotalMatchCounter", 52}}, 14, true},
      {"49 blue wins", {{"blueTeamTotalMatchCounter", 49}}, 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    returningCupsPlayer(g);
    for (auto [k, v] : c.keys) g.prefs().setInt(k, v);
    loadMenu(g);
    g.frames(2);
    EXPECT_EQ(g.prefs().getInt(completed(c.cup)), c.earned ? 1 : 0);
    EXPECT_EQ(g.prefs().getInt(reclaimed(c.cup)), c.earned ? 1 : 0);
  }
}

TEST(Cups, EveryKindOfGameEarnsTheAllRounderAtTheNextMenuStart) {
  const char* counters[] = {"tanksPlayedCount",    "combatPlayedCount",     "sumoPlayedCount",    "runAwayPlayedCount",
                            "knockOutPlayedCount", "soccerPlayedCount",     "stealMoneyPlayedCount",
                            "chickenPlayedCount",  "runPlayedCount",        "pushCarsPlayedCount", "reflexPlayedCount",
                            "racingPlayedCount"};
  TestGame g;
  returningCupsPlayer(g);
  // Sets eleven of the twelve counters, to values from 1 to 11. The one left at 0 is enough to
  // hold the cup back, however high the others are.
  for (int i = 0; i < 11; ++i) g.prefs().setInt(counters[i], 1 + i);
  loadMenu(g);
  g.frames(2);
  EXPECT_EQ(g.prefs().getInt(completed(3)), 0);
  // Looked at once per start: a counter set while the menu runs waits for the next start.
  g.prefs().setInt(counters[11], 1);
  g.scaledSeconds(1);
  EXPECT_EQ(g.prefs().getInt(completed(3)), 0);
  loadMenu(g);
  g.frames(2);
  EXPECT_EQ(g.prefs().getInt(completed(3)), 1);
}

TEST(Cups, AFirstTankMapBoughtInTheMenuEarnsItsCupWithinAQuarterSecond) {
  TestGame g;
  returningCupsPlayer(g);
  auto& m = loadMenu(g);
  g.frames(2);
  // The gold is given after the load, so the cup must come from a purchase made while the menu
  // runs. The wait of 0.3 seconds is just longer than the quarter second allowed.
  g.prefs().setInt("currentGold_", 5000);
  m.tankMapPanelOpen();
  m.buyTankGameMaps("2");
  ASSERT_EQ(g.prefs().getInt("tankMapBoughtCount"), 1);
  g.scaledSeconds(0.3);
  EXPECT_EQ(g.prefs().getInt(completed(5)), 1);
  EXPECT_EQ(g.prefs().getInt(completed(8)), 0) << "a combat map is another cup";
}

TEST(Cups, AStillWorkingCupsFlagKeepsTheSecretCupsAndAClearedOneEarnsThem) {
  TestGame g;
  returningCupsPlayer(g);
  loadMenu(g);
  g.scaledSeconds(0.5);
  for (int n : {12, 18, 24, 30}) EXPECT_EQ(g.prefs().getInt(completed(n)), 0) << n;
  // Half a second with the flag set earned none of the four cups; clearing it must earn all of
  // them within two frames.
  cups(g).cupsWork = false;
  g.frames(2);
  for (int n : {12, 18, 24, 30}) EXPECT_EQ(g.prefs().getInt(completed(n)), 1) << n;
}

TEST(Cups, AClaimPaysTheInspectedCupOnceAndPutsItBack) {
  TestGame g;
  returningCupsPlayer(g);
  g.prefs().setInt("sonLevelDegeri", 3);
  auto& m = loadMenu(g);
  g.frames(2);
  auto& a = cups(g);
  ASSERT_EQ(g.prefs().getInt(reclaimed(1)), 1);
  ASSERT_EQ(a.cupsXp[0], 25);
  testing_support::UiDriver ui(g);
  ASSERT_TRUE(ui.tap("cupsButton"));
  g.scaledSeconds(0.2);
  ASSERT_TRUE(m.cupsOpenFlag);
  ASSERT_TRUE(ui.tap(picture(1)));
  EXPECT_TRUE(m.cupsExplanationOpenFlag);
  EXPECT_EQ(g.prefs().getInt("cupsId"), 1);
  EXPECT_EQ(ui.labelText("cupsGoldText"), "+" + std::to_string(a.cupsGold[0]));
  EXPECT_EQ(ui.labelText("cupsXpText"), "+25");
  g.scaledSeconds(0.6);

  const int gold = g.prefs().getInt("currentGold_");
  const float xp = g.prefs().getFloat("sonXpDegeri");
  ASSERT_TRUE(ui.tap("claimReward"));
  // Calls the handler directly, so this press does not depend on the button still being there. The
  // sums below allow for one payment only.
  a.claimRewardClick();  // a second press in the same moment
  g.scaledSeconds(1.5);
  EXPECT_EQ(g.prefs().getInt("currentGold_"), gold + a.cupsGold[0]);
  // XP is stored as a hundredth of the number shown: the label's +25 adds 0.25.
  EXPECT_NEAR(g.prefs().getFloat("sonXpDegeri"), xp + 0.25f, 1e-4);
  EXPECT_EQ(g.prefs().getInt(reclaimed(1)), 2);
  EXPECT_FALSE(m.cupsExplanationOpenFlag);
  EXPECT_FALSE(active(g, "cupsInformationUpdated"));
  EXPECT_TRUE(active(g, "Podium_Big"));
  EXPECT_TRUE(active(g, "unlocked_1")) << "place 1 shows its reward taken";
  EXPECT_FALSE(active(g, "locked_1"));
  EXPECT_TRUE(active(g, "locked_2")) << "cup 2's reward still waits";
  const auto& t = a.kupalarDizisi[0]->transform();
  EXPECT_NEAR(glm::distance(t.localPosition(), a.cupsStartPositions[0]), 0, 1e-3) << "back in its place";
}

// The three rows cover the values 1, 2 and 0 of the reclaimed key. Both earned cups get the
// congratulation, only a waiting reward offers the claim, and only a taken one hides the gold and
// XP.
TEST(Cups, InspectionShowsTitleTextRewardsAndClaimByTheCupsState) {
  struct Case {
    const char* what;
    int cup;
    bool congratulated, claim, taken, rewards;
    bool openColour;
  };
  const Case cases[] = {
      {"earned, reward waiting", 2, true, true, false, true, true},
      {"reward taken", 1, true, false, true, false, true},
      {"not earned", 3, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    returningCupsPlayer(g);
    g.prefs().setInt(completed(1), 1);
    g.prefs().setInt(reclaimed(1), 2);
    g.prefs().setInt(completed(2), 1);
    g.prefs().setInt(reclaimed(2), 1);
    auto& m = loadMenu(g);
    auto& a = cups(g);
    m.playerCupsMode();
    g.scaledSeconds(0.2);
    testing_support::UiDriver ui(g);
    ASSERT_TRUE(ui.tap(picture(c.cup)));
    g.scaledSeconds(0.6);
    EXPECT_EQ(ui.labelText("cupsExplanationHeaderText"), a.cupsExplanationHeader[c.cup - 1]);
    const std::string body = a.cupsExplanation[c.cup - 1];
    EXPECT_EQ(ui.labelText("cupsExplanationText"), c.congratulated ? "Congratulations! \n " + body : body);
    EXPECT_EQ(active(g, "claimReward"), c.claim);
    EXPECT_EQ(active(g, "claimReward2"), c.taken);
    EXPECT_EQ(active(g, "cupsGoldd"), c.rewards);
    EXPECT_EQ(active(g, "cupsXpp"), c.rewards);
    const pg::Color colour = a.openClosedBgObj->getComponent<pg::Widget>()->color;
    // Compared with both colours, so a backing in some third colour fails as well.
    EXPECT_EQ(colour == a.openBGColor, c.openColour);
    EXPECT_EQ(colour == a.closedBGColor, !c.openColour);
    // Only the inspected cup is on show, in front.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(active(g, a.cupNames()[n - 1]), n == c.cup) << n;
    EXPECT_FALSE(active(g, "Podium_Big"));
    EXPECT_FALSE(active(g, "cupsPrevButton"));
    EXPECT_FALSE(active(g, "cupsNextButton"));
  }
}

TEST(Cups, TappingTheInspectedCupAgainTurnsItAFurtherHalfTurn) {
  TestGame g;
  openCups(g);
  testing_support::UiDriver ui(g);
  const auto& t = cups(g).kupalarDizisi[1]->transform();
  ASSERT_TRUE(ui.tap(picture(2)));
  g.scaledSeconds(0.7);
  // The remainder brings the angle into the range -180 to 180 and abs makes the two ends equal, so
  // 179.9 and 180.1 both pass.
  EXPECT_NEAR(std::abs(std::remainder(t.localEulerAngles().z, 360.0f)), 180, 0.5f);
  ASSERT_TRUE(ui.tap(picture(2)));
  g.scaledSeconds(0.7);
  // A completed full turn may read as 359.9; the remainder makes that -0.1, which is near 0.
  EXPECT_NEAR(std::remainder(t.localEulerAngles().z, 360.0f), 0, 0.5f);
}

TEST(Cups, PagesCountOneToTenAndShowOnlyTheArrowsThatLeadSomewhere) {
  TestGame g;
  openCups(g);
  testing_support::UiDriver ui(g);
  EXPECT_FALSE(active(g, "cupsPrevButton"));
  EXPECT_TRUE(active(g, "cupsNextButton"));
  for (int page = 2; page <= 10; ++page) {
    ASSERT_TRUE(ui.tap("cupsNextButton")) << page;
    EXPECT_EQ(ui.labelText("cupsConter"), std::to_string(page) + " / 10");
    EXPECT_TRUE(active(g, "cupsPrevButton"));
    EXPECT_EQ(active(g, "cupsNextButton"), page < 10);
    // Three cups to a page: (n + 2) / 3 in whole numbers gives 1 for cups 1 to 3, 2 for cup 4 and
    // 10 for cup 30.
    for (int n = 1; n <= 30; ++n)
      EXPECT_EQ(active(g, cups(g).cupNames()[n - 1]), (n + 2) / 3 == page) << "page " << page << " cup " << n;
  }
  cups(g).nextPageMode();  // no page 11, however it is asked for
  EXPECT_EQ(g.prefs().getInt("currentCupsPage"), 10);
  for (int page = 9; page >= 1; --page) ASSERT_TRUE(ui.tap("cupsPrevButton")) << page;
  EXPECT_EQ(ui.labelText("cupsConter"), "1 / 10");
  EXPECT_FALSE(active(g, "cupsPrevButton"));
  EXPECT_TRUE(active(g, "cupsNextButton"));
}

// One press undoes one layer. The first press leaves the screen open with its three cups and the
// arrow back in view, and only the second closes it.
TEST(Cups, TheBackKeyPutsTheInspectedCupBackFirstAndClosesTheScreenSecond) {
  TestGame g;
  returningCupsPlayer(g);
  auto& m = loadMenu(g);
  testing_support::UiDriver ui(g);
  ASSERT_TRUE(ui.tap("cupsButton"));
  g.scaledSeconds(0.2);
  ASSERT_TRUE(ui.tap(picture(2)));
  ASSERT_TRUE(m.cupsExplanationOpenFlag);
  pressBack(g);
  EXPECT_FALSE(m.cupsExplanationOpenFlag);
  EXPECT_TRUE(m.cupsOpenFlag);
  g.scaledSeconds(0.6);
  EXPECT_FALSE(active(g, "cupsInformationUpdated"));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(active(g, cups(g).cupNames()[n - 1])) << n;
  EXPECT_TRUE(active(g, "cupsNextButton"));
  pressBack(g);
  EXPECT_FALSE(m.cupsOpenFlag);
  g.scaledSeconds(0.4);
  EXPECT_FALSE(active(g, "cupsPanelUpdated"));
  EXPECT_FALSE(m.quitFlag) << "the back key went to the screen, not the quit countdown";
}

// A lookup by name fails only at run time, so an object renamed in the scene is caught here. The
// search includes inactive objects, because a panel that is closed must still be found.
TEST(Cups, TheMenuHoldsEveryObjectTheCupsFindByName) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  std::vector<std::string> names{"achievementsPanelUpdated", "cupsPanelUpdated", "cupsInformationUpdated",
                                 "cupsButton", "LevelCompleteBanner"};
  for (const char* n : game::Achievements::cupNames()) names.push_back(n);
  for (const auto& n : names) EXPECT_NE(g.scene().findIncludingInactive(n), nullptr) << n;
  auto& a = cups(g);
  EXPECT_EQ(a.kupalarDizisi.size(), 30u);
  EXPECT_EQ(a.textures.size(), 31u);
  EXPECT_EQ(a.cupsExplanation.size(), 30u);
}
