// The tournament from the game list to the bracket: game picking, the tier
// panel's level and gold gates and its fee, the in-progress markers, the
// country draw, cancelling, and a match button's hand-over to the hat screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "customization/Customization.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/core/Log.h"
#include "tests/modes/TournamentSupport.h"

using namespace tournament_test;
using game::TournamentMode;
using menu_test::active;
using testing_support::TestGame;
using testing_support::UiDriver;

namespace {

// From the game list: the tournament button, then the tile of game 3.
void toTierPanel(TestGame& g, UiDriver& ui) {
  // A fatal assertion leaves only this helper, not the calling test. After a failed tap the test
  // runs on, so the first reported failure is the one to read.
  toGameList(g, ui);
  ASSERT_TRUE(ui.tap("tournamentModeButton"));
  ASSERT_TRUE(ui.tap("3"));
  g.realSeconds(0.3);
}

// Tier 1 paid: the country picker is open.
void toCountryPicker(TestGame& g, UiDriver& ui) {
  toTierPanel(g, ui);
  // Written after the menu has loaded, because its first start writes the first-run gold. Tier 1
  // costs 250, so 300 leaves the 50 that the picker test checks.
  g.prefs().setInt("currentGold_", 300);
  ASSERT_TRUE(ui.tap("Tournament_1"));
  g.realSeconds(0.4);
}

// Reads the markers in slot order. Slots 0 to 2 stand for tiers 1 to 3, and slot 3 is expected on
// together with the open tier's slot.
std::vector<bool> markers(TestGame& g) {
  std::vector<bool> on;
  // An unset slot reads as off instead of crashing. The vector's length still follows the slot
  // count, so comparing with four values also catches a missing slot.
  for (auto& m : tournament(g).inProgressTournament) on.push_back(m && m->activeSelf());
  return on;
}

}  // namespace

// Follows the picking state through one round: the button sets tournamentMode to 1 and swaps the
// list's buttons for the cancel button and prompts, a tile stores the game and opens the tier
// panel, and closing that panel undoes the swap.
TEST(TournamentEntry, TheButtonTurnsTheListIntoGamePickingAndATileOpensTheTiers) {
  TestGame g;
  UiDriver ui(g);
  toGameList(g, ui);
  auto& p = g.prefs();
  ASSERT_TRUE(ui.tap("tournamentModeButton"));
  EXPECT_EQ(p.getInt("tournamentMode"), 1);
  for (const char* hidden : {"tournamentModeButton", "championShipUIButtonObj", "partyModeButton"})
    EXPECT_FALSE(active(g, hidden)) << hidden;
  for (const char* shown : {"tournamentMode_CancelButton", "tournamentMode_SelectAGamesText",
                            "tournamentMode_SelectAGamesText2"})
    EXPECT_TRUE(active(g, shown)) << shown;
  ASSERT_TRUE(ui.tap("3"));
  EXPECT_EQ(g.scene().name(), "MainMenu") << "a tile picks the game, it starts nothing";
  EXPECT_EQ(p.getInt("tournament_Game_Id"), 3);
  EXPECT_EQ(p.getString("lastSelectedTournamentGameName"), "GAME 3");
  EXPECT_TRUE(menu_test::menu(g).tournamentModePanelOpenFlag);
  EXPECT_EQ(menu_test::labelText(g, "tournamentModeCurrentGameName"), "GAME 3");
  EXPECT_EQ(menu_test::labelText(g, "tournamentheaderLeftPartShad"), "GAME 3");

  // The tier panel's close cancels the picking; an open tournament is not one here.
  g.realSeconds(0.3);
  ASSERT_TRUE(ui.tap("tournamentModePanelCloseButton"));
  g.scaledSeconds(0.6);
  EXPECT_EQ(p.getInt("tournamentMode"), 0);
  for (const char* back : {"tournamentModeButton", "championShipUIButtonObj", "partyModeButton"})
    EXPECT_TRUE(active(g, back)) << back;
  EXPECT_FALSE(active(g, "tournamentMode_CancelButton"));
  EXPECT_FALSE(active(g, "tournamentModePanelObj"));
}

// One row of the gate table. A row fails at most one gate: the level rows carry 5000 gold and the
// gold rows have enough level, so the panel that opens tells which gate refused.
struct TierCase {
  const char* name;
  // The tier, 1 to 3, selects both the Tournament_ button and the fee. Level and gold are written
  // to the prefs just before the tap.
  int tier, level, gold;
  bool pays;
  const char* panel;  // the panel that opens instead of paying, or null
  // The required level as the refusal panel words it, or null to skip the label check.
  const char* levelText;
};
// GoogleTest finds this overload through the argument's type and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }
class TournamentTier : public ::testing::TestWithParam<TierCase> {};

// Taps one tier with the row's level and gold, then checks both outcomes with the same lines. A
// paying row takes the fee, opens the tournament and moves on to the country picker; a refused row
// changes no gold and leaves the tier panel open.
TEST_P(TournamentTier, LevelThenGoldThenTheFee) {
  const TierCase& c = GetParam();
  TestGame g;
  UiDriver ui(g);
  toTierPanel(g, ui);
  // After the menu's first start, which writes the first-run gold.
  g.prefs().setInt("sonLevelDegeri", c.level);
  g.prefs().setInt("currentGold_", c.gold);
  auto& p = g.prefs();
  auto& m = menu_test::menu(g);
  ASSERT_TRUE(ui.tap("Tournament_" + std::to_string(c.tier)));
  g.realSeconds(0.4);
  // A paying tier 2 row with 900 gold must therefore end at 400. These fees are the test's own
  // copy, so a price change has to be made here and in the table's gold values.
  const int fee = c.tier == 1 ? 250 : c.tier == 2 ? 500 : 1000;
  EXPECT_EQ(p.getInt("currentGold_"), c.pays ? c.gold - fee : c.gold);
  EXPECT_EQ(p.getInt("is_in_tournament"), c.pays ? 1 : 0);
  EXPECT_EQ(p.getInt("whichTournament"), c.pays ? c.tier : 0);
  EXPECT_EQ(m.inSelectCountryOpenFlag, c.pays) << "the paid fee opens the country picker";
  EXPECT_EQ(active(g, "countrypickPanel"), c.pays);
  EXPECT_EQ(m.tournamentModePanelOpenFlag, !c.pays);
  // A null pointer must not reach the std::string constructor. The substitute matches neither
  // name, so a paying row expects both refusal panels to stay shut.
  const std::string panel = c.panel ? c.panel : "";
  EXPECT_EQ(m.inInsuffLevelOpenFlag, panel == "level");
  EXPECT_EQ(m.inClickGoldOpenFlag, panel == "gold");
  if (c.levelText) {
    EXPECT_EQ(menu_test::labelText(g, "LevelLevelAmounth"), c.levelText);
  }
  std::vector<bool> expected(4, false);
  // Tier 2 gives off, on, off, on. A refused row keeps four times off.
  if (c.pays) expected[static_cast<size_t>(c.tier - 1)] = expected[3] = true;
  EXPECT_EQ(markers(g), expected);
  if (c.pays) {
    EXPECT_TRUE(active(g, "tournamentModeButton")) << "accepted: the mode button is back";
    EXPECT_FALSE(active(g, "tournamentMode_CancelButton"));
    auto* uniforms = g.scene().find("Scene")->getComponent<game::Customization>();
    // Without this check an empty label list would let the loop below pass without comparing
    // anything.
    ASSERT_FALSE(uniforms->goldBarLabels.empty());
    for (auto& label : uniforms->goldBarLabels)
      EXPECT_EQ(label->getComponent<pg::Label>()->text, std::to_string(c.gold - fee));
  }
}

// The rows sit on both sides of each limit: 250 and 1000 gold pay while 249 and 999 do not, and
// levels 4 and 8 pass while 3 and 7 do not. The names become test names, so they must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, TournamentTier,
    ::testing::Values(TierCase{"tier1AtLevel1AndTheExactFee", 1, 1, 250, true, nullptr, nullptr},
                      TierCase{"tier2AtLevel4", 2, 4, 900, true, nullptr, nullptr},
                      TierCase{"tier3AtLevel8AndTheExactFee", 3, 8, 1000, true, nullptr, nullptr},
                      TierCase{"tier2BelowLevel4", 2, 3, 5000, false, "level", "LEVEL 4"},
                      TierCase{"tier3BelowLevel8", 3, 7, 5000, false, "level", "LEVEL 8"},
                      TierCase{"tier1OneGoldShort", 1, 1, 249, false, "gold", nullptr},
                      TierCase{"tier3OneGoldShort", 3, 9, 999, false, "gold", nullptr}),
    [](const ::testing::TestParamInfo<TierCase>& info) { return info.param.name; });

// Covers a paid tournament in both standings, without a country and with one. Tapping another tier
// must lead back to the open one: to the picker in the first case, to the bracket in the second.
TEST(TournamentEntry, AnOpenTournamentIsNeverChargedAgain) {
  for (int countrySelected : {0, 1}) {
    SCOPED_TRACE(countrySelected);
    TestGame g;
    UiDriver ui(g);
    auto& p = g.prefs();
    // The standing goes in before the menu loads, since the menu's start reads it to show the
    // markers.
    p.setInt("is_in_tournament", 1);
    p.setInt("whichTournament", 2);
    p.setInt("CountrySelected", countrySelected);
    // The tile tap needs the picking mode, which the button of an open tournament skips.
    toGameList(g, ui);
    // Level 10 and 5000 gold would clear the gates of tier 3. Unchanged gold then shows that the
    // open tournament took precedence, not that a gate refused.
    p.setInt("sonLevelDegeri", 10);
    p.setInt("currentGold_", 5000);
    auto& m = menu_test::menu(g);
    EXPECT_EQ(markers(g), (std::vector<bool>{false, true, false, true})) << "the menu's start shows the markers";
    p.setInt("tournamentMode", 1);
    ASSERT_TRUE(ui.tap("7"));
    g.realSeconds(0.3);
    // The capture has to exist before the tap, or the message logged while the bracket opens would
    // be missed.
    pg::Log::Capture log;
    ASSERT_TRUE(ui.tap("Tournament_3"));
    g.realSeconds(0.4);
    EXPECT_EQ(p.getInt("currentGold_"), 5000);
    EXPECT_EQ(p.getInt("whichTournament"), 2) << "the open tier goes on";
    EXPECT_FALSE(m.tournamentModePanelOpenFlag);
    EXPECT_EQ(m.inFixtureOpenFlag, countrySelected == 1);
    EXPECT_EQ(m.inSelectCountryOpenFlag, countrySelected == 0);
    EXPECT_EQ(log.contains("sonradan girdin fikstur acildi"), countrySelected == 1);
  }
}

TEST(TournamentEntry, TheButtonOfAnOpenTournamentReopensWhereItStands) {
  for (int countrySelected : {0, 1}) {
    SCOPED_TRACE(countrySelected);
    TestGame g;
    UiDriver ui(g);
    g.prefs().setInt("is_in_tournament", 1);
    g.prefs().setInt("whichTournament", 1);
    g.prefs().setInt("CountrySelected", countrySelected);
    toGameList(g, ui);
    ASSERT_TRUE(ui.tap("tournamentModeButton"));
    g.realSeconds(0.4);
    auto& m = menu_test::menu(g);
    EXPECT_EQ(g.prefs().getInt("tournamentMode"), 1);
    EXPECT_EQ(m.inFixtureOpenFlag, countrySelected == 1);
    EXPECT_EQ(m.inSelectCountryOpenFlag, countrySelected == 0);
    // Game picking hides this button, so seeing it shows that the tap went straight to the picker
    // or the bracket.
    EXPECT_TRUE(active(g, "championShipUIButtonObj")) << "no game picking";
  }
}

TEST(TournamentCountry, APickedCountryDrawsThreeDistinctOpponentsAndOpensTheBracket) {
  TestGame g;
  UiDriver ui(g);
  toCountryPicker(g, ui);
  pg::Log::Capture log;
  ASSERT_TRUE(ui.tap("JPN"));
  auto& p = g.prefs();
  auto& m = menu_test::menu(g);
  EXPECT_EQ(p.getString("currentCountry"), "JPN");
  EXPECT_EQ(p.getInt("CountrySelected"), 1);
  // The id is the country's index in countriesIOC, counted from 0.
  EXPECT_EQ(p.getInt("currentCountry_id"), 9);
  // The first opening of the bracket logs a different message from the later one checked in
  // AnOpenTournamentIsNeverChargedAgain, so the two ways in can be told apart.
  EXPECT_TRUE(log.contains("ilk girdin fikstur acildi"));
  EXPECT_FALSE(m.inSelectCountryOpenFlag);
  EXPECT_TRUE(m.inFixtureOpenFlag);
  g.realSeconds(0.4);
  EXPECT_FALSE(active(g, "countrypickPanel"));
  // The flags: the person's country and the three drawn ones.
  auto& t = tournament(g);
  // The set drops repeated flags. Four entries with JPN among them mean that the three opponents
  // differ from the person's country and from one another.
  std::set<std::string> shown;
  for (auto& f : t.cflag_rows) shown.insert(f->getComponent<pg::Sprite>()->spriteName);
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_TRUE(shown.count("JPN"));
  EXPECT_EQ(ui.labelText("cflag_row_0/countryCode"), "JPN");
}

// Calls the pick directly 400 times, without the picker open, and checks each draw of three
// opponents against the person's index and against one another.
TEST(TournamentCountry, TheDrawNeverRepeatsACountryOverManyPicks) {
  TestGame g;
  UiDriver ui(g);
  toGameList(g, ui);
  auto& m = menu_test::menu(g);
  auto& p = g.prefs();
  // The loop indexes the list with i % 16, and the opponents are expected within 0 to 15, so a
  // shorter list would be read out of bounds.
  ASSERT_GE(m.countriesIOC.size(), 16u);
  auto* outsider = g.scene().create("ZZZ");
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    // Every fifth pick is a code that is not in the list: the last index stays and is still avoided.
    const bool listed = i % 5 != 0;
    const int before = p.getInt("currentCountry_id");
    // The picker panel has not been opened here, so its buttons have to be looked up among the
    // inactive objects too.
    pg::GameObject* button = listed ? g.scene().findIncludingInactive(m.countriesIOC[static_cast<size_t>(i % 16)])
                                    : outsider;
    ASSERT_NE(button, nullptr);
    m.pickCountry(button);
    const int self = p.getInt("currentCountry_id");
    // Pick 9 is listed and stores 9. Pick 10 is not listed, so the id stays 9, and the draw must
    // still avoid 9.
    EXPECT_EQ(self, listed ? i % 16 : before);
    const int a = p.getInt("oppCountry_id1"), b = p.getInt("oppCountry_id2"), c = p.getInt("oppCountry_id3");
    for (int o : {a, b, c}) {
      EXPECT_GE(o, 0);
      EXPECT_LT(o, 16);
      EXPECT_NE(o, self) << "pick " << i;
      seen.insert(o);
    }
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
  }
  // The 400 picks give 1200 drawn ids. This catches a draw that keeps its three apart but can
  // never reach some index, such as the last one.
  EXPECT_EQ(seen.size(), 16u) << "every country can be drawn";
}

TEST(TournamentCountry, LeavingThePickerKeepsThePaidTournament) {
  TestGame g;
  UiDriver ui(g);
  toCountryPicker(g, ui);
  ui.back();
  g.realSeconds(0.4);
  auto& p = g.prefs();
  EXPECT_FALSE(active(g, "countrypickPanel"));
  // Two separate flags: tournamentMode ends with the picker, while is_in_tournament stays set
  // because the fee is paid.
  EXPECT_EQ(p.getInt("tournamentMode"), 0);
  EXPECT_EQ(p.getInt("is_in_tournament"), 1);
  // The 300 gold from toCountryPicker less the fee of 250.
  EXPECT_EQ(p.getInt("currentGold_"), 50);
  // The tournament button opens the picker again, without a fee.
  ASSERT_TRUE(ui.tap("tournamentModeButton"));
  g.realSeconds(0.4);
  EXPECT_TRUE(active(g, "countrypickPanel"));
  EXPECT_EQ(p.getInt("currentGold_"), 50);
}

TEST(TournamentMatch, TheMatchButtonOpensTheHatScreenForOnePerson) {
  TestGame g;
  UiDriver ui(g);
  auto& p = g.prefs();
  // Starts at 3 so that the change to one person is visible, both in the pref and in the menu's
  // own field.
  p.setInt("playerCount", 3);
  p.setInt("customizeInputMode", 1);  // left so by the customize button
  p.setInt("sira_bluepivot", 4);
  p.setInt("sira2_redguard", 2);
  // The default standing is tier 1 with a country and no match started. It must be written before
  // the menu loads.
  writeStanding(g, Standing{});
  toGameList(g, ui);
  ASSERT_TRUE(ui.tap("tournamentModeButton"));
  g.scaledSeconds(1.2);
  ASSERT_TRUE(ui.tap("fiksturStartbuttonMatch1"));
  auto& m = menu_test::menu(g);
  EXPECT_EQ(p.getInt("tournamentLastClickedGameRow"), 1);
  EXPECT_EQ(p.getInt("playerCount"), 1);
  EXPECT_EQ(m.playerCount, 1);
  EXPECT_EQ(p.getInt("customizationType"), 1);
  // The hat choices stored above, 4 and 2, are carried over to the keys ending in 2.
  EXPECT_EQ(p.getInt("sira_bluepivot2"), 4);
  EXPECT_EQ(p.getInt("sira2_redguard2"), 2);
  EXPECT_FALSE(m.inFixtureOpenFlag);
  EXPECT_TRUE(m.blueCostimizeEnable) << "the hat screen is open";
  g.scaledSeconds(0.5);
  EXPECT_FALSE(active(g, "fixturPanel"));
  EXPECT_TRUE(active(g, "hatScreen_StartButton"));

  // Start plays the tournament's game as match 1.
  ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
  g.frames(1);
  // The 3 is the tournament_Game_Id that writeStanding stored; no tile was tapped in this test.
  EXPECT_EQ(g.scene().name(), "_1Player_Map_3");
  EXPECT_EQ(p.getInt("turnuvaReadymatch1Start"), 1);
  EXPECT_EQ(p.getInt("turnuvaReadymatch2Start"), 0);
  EXPECT_EQ(p.getInt("tournamentMatchStatus"), 1);
  EXPECT_EQ(p.getInt("tournamentMode"), 1);
}

// Starts the final with a stored winner of the other semi-final and expects the same value
// afterwards. A redraw could hit the stored value by chance, so both values are tried with six
// seeds each.
TEST(TournamentMatch, TheFinalKeepsTheOtherSemiFinalsWinner) {
  for (int sag : {0, 1}) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(::testing::Message() << "sag " << sag << " seed " << seed);
      testing_support::TestGameOptions o;
      o.seed = seed;
      TestGame g(o);
      UiDriver ui(g);
      // Tier 1, match 1 played and won, the final not won, and the other semi-final's result.
      writeStanding(g, Standing{1, 1, 1, 0, sag});
      menu_test::skipFirstUse(g);
      menu_test::loadMenu(g);
      // The menu's start reopens the bracket by itself for this standing, so no tournament button
      // is tapped. The wait gives the bracket time to offer the second match.
      g.scaledSeconds(2.7);
      ASSERT_TRUE(ui.tap("fiksturStartbuttonMatch2"));
      g.scaledSeconds(0.5);
      ASSERT_TRUE(ui.tap("hatScreen_StartButton"));
      g.frames(1);
      EXPECT_EQ(g.prefs().getInt("tournamentMatchStatus"), 2);
      EXPECT_EQ(g.prefs().getInt("turnuvaReadymatch2Start"), 1);
      EXPECT_EQ(g.prefs().getInt("sagAltKazanan"), sag);
    }
  }
}

TEST(TournamentCancel, TheCancelButtonEndsThePickingOnly) {
  TestGame g;
  UiDriver ui(g);
  toGameList(g, ui);
  ASSERT_TRUE(ui.tap("tournamentModeButton"));
  ASSERT_TRUE(ui.tap("tournamentMode_CancelButton"));
  g.scaledSeconds(0.1);
  EXPECT_EQ(g.prefs().getInt("tournamentMode"), 0);
  for (const char* back : {"tournamentModeButton", "championShipUIButtonObj", "partyModeButton"})
    EXPECT_TRUE(active(g, back)) << back;
  for (const char* gone : {"tournamentMode_CancelButton", "tournamentMode_SelectAGamesText",
                           "tournamentMode_SelectAGamesText2"})
    EXPECT_FALSE(active(g, gone)) << gone;
  // A tile now starts an ordinary game.
  ASSERT_TRUE(ui.tap("3"));
  // The same tap opened the tier panel while picking was on, so a closed flag shows that the mode
  // has really ended.
  EXPECT_FALSE(menu_test::menu(g).tournamentModePanelOpenFlag);
}

TEST(TournamentScene, TheMenuHoldsEveryTournamentObjectByItsName) {
  TestGame g;
  menu_test::skipFirstUse(g);
  auto& m = menu_test::loadMenu(g);
  auto& t = tournament(g);
  auto& s = g.scene();
  EXPECT_EQ(t.MenuController_.get(), &m);
  for (const char* name :
       {"tournamentModeButton", "Tournament_1", "Tournament_2", "Tournament_3", "tournamentMode_CancelButton",
        "tournamentMode_SelectAGamesText", "tournamentMode_SelectAGamesText2", "tournamentModePanel",
        "tournamentModeCurrentGameName", "tournamentheaderLeftPartShad", "countrypickPanel", "fixturPanel",
        "fiksturStartbuttonMatch1", "fiksturStartbuttonMatch2", "getRewardButton", "getRewardText",
        "tounamentChampLabel", "tounamentRunnerupLabel", "getRewardText_afterEndTournament",
        "getRewardText_afterEndTournamentSecLoss", "getRewardText_afterEndTournamentFirstLoss",
        "startSecondMatchAfterFirstWininTournament", "getRewardAfterFirstLoseinTournament",
        "getRewardAfterSecondWininTournament", "getRewardAfterSecondLoseinTournament", "gameType_TournamentLabel"})
    EXPECT_NE(s.findIncludingInactive(name), nullptr) << name;
  // An object can exist under its name while the component's reference to it is unset, so the
  // references are checked apart from the names.
  for (auto* ref : {&t.tournamentMode_CancelButton, &t.countrypickPanel, &t.fixturPanel, &t.fiksturStartbuttonMatch1,
                    &t.fiksturStartbuttonMatch2, &t.getRewardButton, &t.getRewardText, &t.tounamentChampLabel,
                    &t.tounamentRunnerupLabel, &t.getRewardText_afterEndTournament,
                    &t.getRewardText_afterEndTournamentSecLoss, &t.getRewardText_afterEndTournamentFirstLoss})
    EXPECT_TRUE(ref->get());
  // One marker for each of the three tiers and the one shown with any of them.
  EXPECT_EQ(t.inProgressTournament.size(), 4u);
  ASSERT_EQ(t.cflag_rows.size(), 4u);
  for (auto& f : t.cflag_rows) EXPECT_NE(f->getComponent<pg::Sprite>(), nullptr);
  // The country list: at least sixteen codes, each the name of a picker button.
  ASSERT_GE(m.countriesIOC.size(), 16u);
  std::set<std::string> codes(m.countriesIOC.begin(), m.countriesIOC.end());
  // A repeated code would shrink the set. Buttons are found by code, so two entries with one code
  // would lead to the same button.
  EXPECT_EQ(codes.size(), m.countriesIOC.size());
  for (const auto& code : m.countriesIOC) {
    auto* b = s.findIncludingInactive(code);
    ASSERT_NE(b, nullptr) << code;
    // Being a direct child of the picker panel makes the button show and hide with it.
    EXPECT_EQ(b->transform().parent(), &t.countrypickPanel->transform()) << code;
    EXPECT_NE(b->getComponent<pg::Button>(), nullptr) << code;
  }
}
