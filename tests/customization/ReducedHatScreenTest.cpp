// The two reduced hat screens in the real menu: seeding and loading their lock
// flags behind their own flag, the committed refresh at the menu's start,
// their own locks, the arrows over thirteen hats, the opening and the buys.
// No menu control opens them, so the tests open them as a scene button would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customization/CustomizationScreen.h"
#include "platform/core/Log.h"
#include "tests/customization/HatScreenSupport.h"
#include "tests/menu/MenuTestSupport.h"

using namespace hat_test;
using testing_support::TestGame;

namespace {

using Copies = std::vector<game::ReducedHatScreen*>;
Copies copies(TestGame& g) { return {&component<game::Customization_3>(g), &component<game::Customization_4>(g)}; }

std::vector<bool>& locksOf(game::ReducedHatScreen& c, int slot) {
  using R = game::ReducedHatScreen;
  static constexpr std::vector<bool> R::*kLocks[] = {&R::sapkalarLockStatusBluePivot, &R::sapkalarLockStatusBlueGuard,
                                                    &R::sapkalarLockStatusRedPivot, &R::sapkalarLockStatusRedGuard};
  return c.*kLocks[slot];
}

// A returning player's menu; `before` edits the store first.
struct ReducedGame : HatGame {
  using HatGame::HatGame;
  game::Customization_3& copy() { return component<game::Customization_3>(g); }
  // As a scene button would: the panel on, then the screen's opening.
  void open(int people) {
    menu_test::menu(g).playerCount = people;
    copy().customizeMainPanelObj->setActive(true);
    copy().openCustomize();
  }
};

}  // namespace

TEST(ReducedHatLocks, SeededOnceBehindTheirFlagThenLoadedFromTheKeys) {
  struct Case {
    const char* store;
    std::function<void(pg::Preferences&)> before;
    std::vector<std::pair<const char*, int>> keys;  // lock keys after the menu's start
    int slot, hat;
    bool lockedForCopies;
  };
  const std::vector<Case> cases{
      {"a fresh store: hat 0 open, 1 to 12 locked", [](pg::Preferences&) {},
       {{"sapkalarLockStatusBluePivot0", 0}, {"sapkalarLockStatusBlueGuard1", 1}, {"sapkalarLockStatusRedGuard12", 1}},
       3, 12, true},
      {"hats bought before the flag existed stay bought",
       [](pg::Preferences& p) {
         p.setInt("FirstLogin_Hats", 1);
         for (int i = 0; i < 20; ++i)
           for (const char* slot : {"BluePivot", "BlueGuard", "RedPivot", "RedGuard"})
             p.setInt(std::string("sapkalarLockStatus") + slot + std::to_string(i), i == 0 || i == 5 ? 0 : 1);
       },
       {{"sapkalarLockStatusRedPivot5", 0}, {"sapkalarLockStatusRedPivot6", 1}}, 2, 5, false},
      {"a seeded store is loaded, not seeded again",
       [](pg::Preferences& p) {
         p.setInt("FirstLogin_2", 1);
         p.setInt("FirstLogin_Hats", 1);
         p.setInt("sapkalarLockStatusBlueGuard0", 1);
         p.setInt("sapkalarLockStatusBlueGuard9", 0);
       },
       {{"sapkalarLockStatusBlueGuard0", 1}, {"sapkalarLockStatusBlueGuard9", 0}}, 1, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    ReducedGame s([&](TestGame& g) { c.before(g.prefs()); });
    auto& p = s.g.prefs();
    EXPECT_EQ(p.getInt("FirstLogin_2"), 1);
    for (auto [key, value] : c.keys) EXPECT_EQ(p.getInt(key), value) << key;
    EXPECT_FALSE(p.hasKey("sapkalarLockStatusBluePivot20"));
    for (auto* copy : copies(s.g)) {
      EXPECT_EQ(copy->locked(c.slot, c.hat), c.lockedForCopies) << copy->typeName();
      EXPECT_EQ(locksOf(*copy, c.slot).size(), 13u);
    }
  }
  // The loaded store's hat 0 of slot 2 reads locked: the keys, not the scene, decide.
  ReducedGame loaded([](TestGame& g) {
    g.prefs().setInt("FirstLogin_2", 1);
    g.prefs().setInt("FirstLogin_Hats", 1);
    g.prefs().setInt("sapkalarLockStatusBlueGuard0", 1);
  });
  for (auto* copy : copies(loaded.g)) EXPECT_TRUE(copy->locked(1, 0)) << copy->typeName();
}

TEST(ReducedHatScreens, TheMenusStartShowsTheCommittedHatsAndAHatBeyondThirteenStaysOnTheFigures) {
  ReducedGame s([](TestGame& g) {
    const int committed[] = {4, 12, 3, 15};
    for (int k = 0; k < 4; ++k) g.prefs().setInt(std::string("sira2_") + game::kCustomizationSlots[k], committed[k]);
  });
  auto& copy = s.copy();
  auto& hats = s.hats();
  EXPECT_EQ(shownHat(copy.Blue_formalar), 4);
  EXPECT_EQ(shownHat(copy.Blue_formalar_1), 4);
  EXPECT_EQ(shownHat(copy.Red_formalar_1), 12);
  EXPECT_EQ(shownHat(copy.Green_formalar_1), 3);
  EXPECT_EQ(text(copy.bluepivot_Counterform), "5 / 13");
  // Hat 15 is none of the copies' thirteen; their refresh leaves it on the menu figure.
  EXPECT_EQ(shownHat(copy.Yellow_formalar_1), -1);
  EXPECT_EQ(shownHat(hats.Yellow_formalar_1), 15);

  // A commit through a copy puts such a hat on in place of the old one.
  s.g.prefs().setInt("sira2_redpivot2", 17);
  copy.successcloseCustomize();
  EXPECT_EQ(s.g.prefs().getInt("sira2_redpivot"), 17);
  EXPECT_EQ(shownHat(hats.Green_formalar_1), 17);
  EXPECT_EQ(shownHat(hats.Green_formalar), 17);
}

TEST(ReducedHatScreens, OpeningShowsTheSeatBlocksAndTheArrowsWrapOverThirteenHats) {
  struct Case {
    int people;
    std::vector<bool> blocks;
  };
  for (const Case& c : {Case{1, {true, true, true, true}}, Case{2, {true, true, false, false}},
                        Case{3, {true, true, true, false}}}) {
    SCOPED_TRACE(c.people);
    ReducedGame s;
    s.open(c.people);
    auto& copy = s.copy();
    EXPECT_TRUE(menu_test::menu(s.g).blueCostimizeEnable);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown(copy.playerLocalCustObjs[i]), c.blocks[i]) << "block " << i + 1;
  }

  ReducedGame s;
  s.open(2);
  auto& copy = s.copy();
  auto& p = s.g.prefs();
  copy.redguardLeft();
  EXPECT_EQ(p.getInt("sira2_redguard2"), 12);
  EXPECT_EQ(text(copy.redguard_Counterform), "13 / 13");
  EXPECT_EQ(shownHat(copy.Yellow_formalar), 12);
  // Locked: only this slot's buy panel, with the price; the start button stays hidden.
  EXPECT_TRUE(copy.BUYCURRENTFORMredguard->activeSelf());
  EXPECT_FALSE(copy.BUYCURRENTFORMbluepivot->activeSelf());
  EXPECT_EQ(text(copy.priceBUYCURRENTFORMredguard), copy.formaFiyatListesiGold[12]);
  EXPECT_FALSE(shown(copy._1playerStartButton));
  copy.redguardRight();
  EXPECT_EQ(p.getInt("sira2_redguard2"), 0);
  EXPECT_EQ(text(copy.redguard_Counterform), "1 / 13");
  EXPECT_FALSE(copy.BUYCURRENTFORMredguard->activeSelf()) << "hat 0 is open";
  EXPECT_FALSE(shown(copy._1playerStartButton)) << "nothing writes the copy's start status";
}

TEST(ReducedHatPurchase, GoldAloneDecidesAndABuyOpensTheHatInEverySlot) {
  struct Case {
    const char* what;
    int slot, hat, goldOverPrice;
    bool bought;
  };
  for (const Case& c : {Case{"hat 7 for seat 2, no level needed", 1, 7, 10, true},
                        Case{"hat 12 for seat 4 at the exact price", 3, 12, 0, true},
                        Case{"one gold short", 2, 3, -1, false}}) {
    SCOPED_TRACE(c.what);
    ReducedGame s([](TestGame& g) { g.prefs().setInt("sonLevelDegeri", 0); });
    ASSERT_GT(s.hats().levelLockList[static_cast<size_t>(c.hat)], 0) << "the hat screen would ask for a level";
    s.open(4);
    auto& copy = s.copy();
    auto& p = s.g.prefs();
    const int price = copy.formaFiyatListesiGoldint[static_cast<size_t>(c.hat)];
    p.setInt("currentGold_", price + c.goldOverPrice);
    const std::string slot = game::kCustomizationSlots[c.slot];
    p.setInt("sira2_" + slot + "2", c.hat);
    const int committed = p.getInt("sira2_" + slot);
    pg::Log::Capture log;
    using Buy = void (game::CustomizationScreen::*)();
    constexpr Buy kBuy[] = {&game::CustomizationScreen::BuyFormbluepivot, &game::CustomizationScreen::BuyFormblueguard,
                            &game::CustomizationScreen::BuyFormredpivot, &game::CustomizationScreen::BuyFormredguard};
    (copy.*kBuy[c.slot])();
    EXPECT_EQ(log.contains("buy with gold"), c.bought);
    EXPECT_EQ(log.contains("no money"), !c.bought);
    EXPECT_EQ(p.getInt("currentGold_"), c.bought ? c.goldOverPrice : price + c.goldOverPrice);
    EXPECT_EQ(p.getInt("customizeUniformBoughtCount"), c.bought ? 1 : 0);
    EXPECT_EQ(p.getInt("sira2_" + slot), c.bought ? c.hat : committed);
    for (int other = 0; other < 4; ++other) {
      EXPECT_EQ(p.getInt(copy.lockKeyOf(other, c.hat)), c.bought ? 0 : 1) << other;
      EXPECT_EQ(copy.locked(other, c.hat), !c.bought) << other;
    }
    if (!c.bought) {
      EXPECT_TRUE(menu_test::menu(s.g).inClickGoldOpenFlag);
    }
  }
}

// Each screen's flags are loaded at the menu's start and change only by its own buys.
TEST(ReducedHatPurchase, AHatBoughtOnTheHatScreenCountsForTheCopiesFromTheNextStart) {
  ReducedGame s;
  s.openHats();
  auto& p = s.g.prefs();
  p.setInt("sonLevelDegeri", 99);
  p.setInt("currentGold_", 100000);
  p.setInt("sira2_blueguard2", 6);
  s.hats().BuyFormblueguard();
  ASSERT_EQ(p.getInt("sapkalarLockStatusBlueGuard6"), 0);
  for (auto* copy : copies(s.g)) EXPECT_TRUE(copy->locked(1, 6)) << copy->typeName();
  // The fourth tab's close takes a browsed hat 6 back to the committed one, hat 6 itself.
  // A hat beyond the copies' thirteen is tested by the hat screen's flags: a locked one is taken back.
  p.setInt("sira2_redpivot2", 16);
  p.setInt("customizationType", 3);
  component<game::Customization_4>(s.g).closeCustomize();
  EXPECT_EQ(p.getInt("sira2_blueguard"), 6);
  EXPECT_EQ(p.getInt("sira2_redpivot"), 0);
  EXPECT_EQ(p.getInt("sira2_redpivot2"), 0);
  menu_test::loadMenu(s.g);
  for (auto* copy : copies(s.g)) EXPECT_FALSE(copy->locked(1, 6)) << copy->typeName();
}
