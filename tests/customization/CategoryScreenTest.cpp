// The category screen in the real menu: the twenty-colour table, the keys
// the first opening writes, selections and colour swaps between seats,
// buying with level and gold, and unlock lists that hold bad pieces.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "customization/CustomizationCategory.h"
#include "customization/CustomizationColorData.h"
#include "customization/CustomizationController.h"
#include "customization/CustomizationItem.h"
#include "customization/CustomizationScreenController.h"
#include "customization/CustomizationSlider.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/ui/Sprite.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using game::CustomizationColorData;
using game::CustomizationItem;
using game::CustomizationScreenController;
using game::customizationType;
using testing_support::TestGame;

namespace {

// Opens the customization screen in the real menu and checks it from both sides: what the player
// sees, and which keys end up in the preference store. Each test builds its own CategoryGame,
// which prepares the store, loads the menu and then taps controls by name. The stored keys come in
// two families, one selection per seat and kind and one unlock list per kind shared by all seats.
// Gold and level are set after the load and before the purchase that depends on them. The
// remaining tests cover the colour table and the wiring of the scene's rows.
void expectColor(pg::Color got, float r, float g, float b, const std::string& what) {
  EXPECT_FLOAT_EQ(got.r, r) << what;
  EXPECT_FLOAT_EQ(got.g, g) << what;
  EXPECT_FLOAT_EQ(got.b, b) << what;
  EXPECT_FLOAT_EQ(got.a, 1.0f) << what;
}

// The seat comes first and the kind second, so seat 1's colour is PlayerSelect12 and seat 2's hat
// is PlayerSelect21. Swapping the two digits would still name a valid key, just the wrong one.
std::string seatKey(int seat, int kind) { return "PlayerSelect" + std::to_string(seat) + std::to_string(kind); }
// The unlock list has no seat in its name: customization1 holds the hats that are open to all four
// seats, as comma-separated ids.
std::string listKey(int kind) { return "customization" + std::to_string(kind); }

// Every key the screen reads or writes, with its text.
std::map<std::string, std::string> screenKeys(pg::Preferences& p) {
  // Absent keys are left out and not stored as empty text. An empty map therefore means that
  // nothing was written, and comparing two maps also notices keys that were added or removed.
  std::map<std::string, std::string> keys;
  for (int kind = 1; kind <= 7; ++kind) {
    if (p.hasKey(listKey(kind))) keys[listKey(kind)] = p.getString(listKey(kind));
    for (int seat = 1; seat <= 4; ++seat)
      if (p.hasKey(seatKey(seat, kind))) keys[seatKey(seat, kind)] = p.getString(seatKey(seat, kind));
  }
  return keys;
}

// A returning player's menu; `before` runs on the store first.
struct CategoryGame {
  explicit CategoryGame(std::function<void(pg::Preferences&)> before = {}) {
    // The order matters: the store is first marked as a returning player's, then the test's own
    // keys go in, and only then does the menu load and get to see them.
    skipFirstUse(g);
    if (before) before(g.prefs());
    loadMenu(g);
  }
  CustomizationScreenController& screen() {
    // The screen's object is inactive until it is opened, so the search has to include inactive
    // objects. A missing screen throws, since a reference cannot report that nothing was found.
    auto* o = g.scene().findIncludingInactive("CustomizationScreenController");
    auto* c = o ? o->getComponent<CustomizationScreenController>() : nullptr;
    if (!c) throw std::runtime_error("no category screen");
    return *c;
  }
  CustomizationItem& item(int seat, const std::string& kind, int id) {
    // Items are found by a name made of seat, kind and id, such as player1_hat_item5. The kind is
    // the word used in the scene here, not the number used in the keys.
    const std::string name = "player" + std::to_string(seat) + "_" + kind + "_item" + std::to_string(id);
    auto* o = g.scene().findIncludingInactive(name);
    auto* c = o ? o->getComponent<CustomizationItem>() : nullptr;
    if (!c) throw std::runtime_error("no item " + name);
    return *c;
  }
  // The member pointer picks which part of the item to look at, its lock or its selection mark.
  // The part counts as shown only if all its parents are active too, so everything in a closed row
  // reads as hidden.
  bool shown(CustomizationItem& i, pg::Ref<pg::GameObject> CustomizationItem::*part) {
    auto* o = (i.*part).get();
    return o && o->activeInHierarchy();
  }
  // Seats count from 1 while the button list counts from 0.
  pg::Color seatButton(int seat) { return screen().playerSelectionButtons[seat - 1]->color; }
  // After the load: a first start writes its own gold.
  void wallet(int level, int gold) {
    g.prefs().setInt("sonLevelDegeri", level);
    g.prefs().setInt("currentGold_", gold);
  }
  // A failed assertion in here ends this helper and not the test that called it, so the checks
  // after a failed opening still run and fail as well.
  void open() {
    ASSERT_TRUE(ui.tap("newCustomizationButton"));
    ASSERT_TRUE(menu(g).newCustomizationPanelFlag);
  }

  // The game is declared before the driver because members are built in this order and the driver
  // takes the game in its initializer.
  TestGame g;
  testing_support::UiDriver ui{g};
};

}  // namespace

// --- the colour table ----------------------------------------------------------------------------

TEST(SeatColourTable, GivesTheTwentyColoursOpaqueAndWhiteForAnUnknownId) {
  // Components run from 0 to 1, so a byte value such as 130 is divided by 255, giving about 0.51.
  expectColor(CustomizationColorData::getColorData(1), 0, 130 / 255.0f, 1, "id 1");
  expectColor(CustomizationColorData::getColorData(3), 24 / 255.0f, 1, 0, "id 3");
  expectColor(CustomizationColorData::getColorData(14), 1, 1, 1, "id 14");
  const float grey = 137 / 255.0f;
  expectColor(CustomizationColorData::getColorData(19), grey, grey, grey, "id 19");
  expectColor(CustomizationColorData::getColorData(20), 0, 0, 0, "id 20");
  for (int id = 1; id <= 20; ++id) EXPECT_FLOAT_EQ(CustomizationColorData::getColorData(id).a, 1.0f) << id;

  // The ids 0 and 21 lie just outside the two ends of the table, and -1 covers a negative id. All
  // give white, the same as the valid id 14, so the log message is what tells them apart.
  for (int id : {0, 21, -1}) {
    // A new capture for each id keeps a message logged for an earlier one from satisfying the
    // check.
    pg::Log::Capture log;
    expectColor(CustomizationColorData::getColorData(id), 1, 1, 1, "id " + std::to_string(id));
    EXPECT_TRUE(log.contains("no colour id " + std::to_string(id))) << id;
  }
}

// --- opening ---------------------------------------------------------------------------------------

TEST(CategoryScreen, FirstOpeningWritesTheDefaultsAndASecondChangesNoKey) {
  CategoryGame t;
  auto& p = t.g.prefs();
  EXPECT_TRUE(screenKeys(p).empty()) << "nothing before the screen opens";
  t.open();
  // Four colours are open from the start so that each seat can wear a different one. The other
  // kinds start with item 1 alone, which all seats share.
  EXPECT_EQ(p.getString("customization2"), "1,2,3,4");
  for (int kind : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(p.getString(listKey(kind)), "1") << kind;
  // In the colour kind each seat starts with the id equal to its own number, for example
  // PlayerSelect32 is 3. In the other kinds it is 1, so PlayerSelect31 is 1.
  for (int seat = 1; seat <= 4; ++seat)
    for (int kind = 1; kind <= 7; ++kind)
      EXPECT_EQ(p.getString(seatKey(seat, kind)), std::to_string(kind == 2 ? seat : 1)) << seatKey(seat, kind);

  // Seat 1 on the colour row, its item 1 worn, the first kind marker and seat 1's marker lit.
  auto& screen = t.screen();
  EXPECT_TRUE(active(t.g, "player1_colorSlider"));
  // One open slider means that just the active seat's row is showing, not one for each seat.
  EXPECT_EQ(screen.openSliders.size(), 1u);
  EXPECT_EQ(screen.activePlayerID, 1);
  EXPECT_TRUE(active(t.g, "playerButtonIndicator_1"));
  EXPECT_FALSE(active(t.g, "playerButtonIndicator_2"));
  EXPECT_TRUE(active(t.g, "typeButtonIndicator_color"));
  EXPECT_FALSE(active(t.g, "typeButtonIndicator_hat"));
  EXPECT_TRUE(t.shown(t.item(1, "color", 1), &CustomizationItem::selectUI));
  EXPECT_FALSE(t.shown(t.item(1, "color", 2), &CustomizationItem::selectUI));
  // The lock state must agree with the default list: ids 1 to 4 are open and 5 to 20 are locked.
  for (int id = 1; id <= 20; ++id) EXPECT_EQ(t.item(1, "color", id).LockStatus(), id > 4) << id;
  for (int seat = 1; seat <= 4; ++seat)
    EXPECT_EQ(t.seatButton(seat), CustomizationColorData::getColorData(seat)) << seat;

  // A player's later choices and purchases survive closing and reopening; nothing else moves.
  ASSERT_TRUE(t.ui.tap("player1_color_item2"));
  // Tank 3 is unlocked by writing the list directly while the screen is open. The tap further down
  // then selects it without a purchase, so the row has to take its lock state from the store after
  // this point.
  p.setString("customization3", "1,3");
  ASSERT_TRUE(t.ui.tap("typeButton_tank"));
  ASSERT_TRUE(t.ui.tap("player1_tank_item3"));
  // The snapshot covers all selections and lists, so the comparison after reopening would also
  // catch a default written over a choice or an unlock.
  const auto before = screenKeys(p);
  EXPECT_EQ(before.at("PlayerSelect12"), "2");
  EXPECT_EQ(before.at("PlayerSelect13"), "3");
  t.ui.back();
  EXPECT_FALSE(menu(t.g).newCustomizationPanelFlag);
  EXPECT_FALSE(active(t.g, "CustomizationScreenController"));
  // The pointer to the screen stays usable after closing, since the object is switched off and not
  // destroyed. Closing must also empty the list of open sliders, or the next opening would start
  // with a stale row.
  EXPECT_TRUE(screen.openSliders.empty());
  t.open();
  EXPECT_EQ(screenKeys(p), before);
  // Seat 1 again, on the kind shown last.
  EXPECT_TRUE(active(t.g, "player1_tankSlider"));
  EXPECT_EQ(screen.activeType, customizationType::tank);
}

TEST(CategoryScreen, TheCloseButtonClosesAndASeatButtonShowsThatSeatsRow) {
  CategoryGame t;
  t.open();
  // Seat 3 is left selected when the screen closes below, which gives the reopening something to
  // reset: the active seat returns to 1.
  ASSERT_TRUE(t.ui.tap("playerSelectionButton_3"));
  EXPECT_TRUE(active(t.g, "player3_colorSlider"));
  EXPECT_FALSE(active(t.g, "player1_colorSlider"));
  EXPECT_TRUE(active(t.g, "playerButtonIndicator_3"));
  EXPECT_FALSE(active(t.g, "playerButtonIndicator_1"));
  EXPECT_TRUE(t.shown(t.item(3, "color", 3), &CustomizationItem::selectUI));
  ASSERT_TRUE(t.ui.tap("newCustomizationCloseButton"));
  EXPECT_FALSE(menu(t.g).newCustomizationPanelFlag);
  EXPECT_FALSE(active(t.g, "player3_colorSlider"));
  EXPECT_TRUE(active(t.g, "_2D_UI"));
  t.open();
  EXPECT_TRUE(active(t.g, "player1_colorSlider")) << "every opening starts on seat 1";
  EXPECT_FALSE(active(t.g, "player3_colorSlider"));
}

// --- selections --------------------------------------------------------------------------------------

TEST(CategoryScreen, AColourHeldByAnotherSeatIsSwappedAndAFreeOneIsSimplyTaken) {
  // Colour 9 is added to the list before the menu loads, so it is unlocked but worn by nobody.
  // That makes it the free colour for the second half of the test.
  CategoryGame t([](pg::Preferences& p) { p.setString("customization2", "1,2,3,4,9"); });
  auto& p = t.g.prefs();
  t.open();
  // Seat 1 wears colour 1 and takes 3 from seat 3, which receives 1 in return. Seats 2 and 4 are
  // not involved and keep 2 and 4, so the four colours stay distinct.
  ASSERT_TRUE(t.ui.tap("player1_color_item3"));
  EXPECT_EQ(p.getString("PlayerSelect12"), "3");
  EXPECT_EQ(p.getString("PlayerSelect22"), "2");
  EXPECT_EQ(p.getString("PlayerSelect32"), "1");
  EXPECT_EQ(p.getString("PlayerSelect42"), "4");
  // The expected colour of each seat's button after the swap, in seat order.
  const int worn[4] = {3, 2, 1, 4};
  for (int seat = 1; seat <= 4; ++seat)
    EXPECT_EQ(t.seatButton(seat), CustomizationColorData::getColorData(worn[seat - 1])) << seat;
  EXPECT_TRUE(t.shown(t.item(1, "color", 3), &CustomizationItem::selectUI));
  EXPECT_FALSE(t.shown(t.item(1, "color", 1), &CustomizationItem::selectUI));

  ASSERT_TRUE(t.ui.tap("playerSelectionButton_2"));
  auto before = screenKeys(p);
  ASSERT_TRUE(t.ui.tap("player2_color_item9"));
  // The expected result is the old snapshot with one entry changed, so any other key that moved
  // would fail the comparison too.
  before["PlayerSelect22"] = "9";
  EXPECT_EQ(screenKeys(p), before) << "a free colour changes only the chooser's key";
  EXPECT_EQ(t.seatButton(2), CustomizationColorData::getColorData(9));
  EXPECT_EQ(t.seatButton(1), CustomizationColorData::getColorData(3));

  // Other kinds never swap: seats may wear the same hat.
  ASSERT_TRUE(t.ui.tap("typeButton_hat"));
  ASSERT_TRUE(t.ui.tap("player2_hat_item1"));
  // Seat 1 already wears hat 1 when seat 2 taps it. Both keys must read 1 afterwards, where the
  // colour rule would have handed seat 1 something else.
  EXPECT_EQ(p.getString("PlayerSelect21"), "1");
  EXPECT_EQ(p.getString("PlayerSelect11"), "1");
}

TEST(CategoryScreen, ASelectionKeyWithoutANumber) {
  // Text that is not a number is treated differently by kind. A colour falls back to the seat's
  // own number and is written back, because each seat needs one. A hat simply counts as not
  // selected and the text is left in place.
  CategoryGame t([](pg::Preferences& p) {
    p.setString("PlayerSelect11", "zz");  // no hat selected
    p.setString("PlayerSelect12", "");    // seat 1's own colour
    p.setString("PlayerSelect32", "x1");  // seat 3's own colour
  });
  auto& p = t.g.prefs();
  t.open();
  EXPECT_EQ(p.getString("PlayerSelect12"), "1") << "seat 1 wears its own colour, stored again";
  EXPECT_EQ(p.getString("PlayerSelect32"), "3");
  EXPECT_EQ(t.seatButton(3), CustomizationColorData::getColorData(3));
  ASSERT_TRUE(t.ui.tap("typeButton_hat"));
  // All six hats are checked, since falling back to the first one would be the likely way to get
  // this wrong.
  for (int id = 1; id <= 6; ++id) EXPECT_FALSE(t.shown(t.item(1, "hat", id), &CustomizationItem::selectUI)) << id;
  EXPECT_EQ(p.getString("PlayerSelect11"), "zz");
  // Seat 1 takes colour 3, which seat 3 now holds: seat 3 gets seat 1's.
  ASSERT_TRUE(t.ui.tap("typeButton_color"));
  ASSERT_TRUE(t.ui.tap("player1_color_item3"));
  // The swap works with the repaired values: seat 1 held 1 and seat 3 held 3, so they trade, and
  // neither of the unreadable texts turns up again.
  EXPECT_EQ(p.getString("PlayerSelect32"), "1");
  EXPECT_EQ(p.getString("PlayerSelect12"), "3");
}

// --- buying ------------------------------------------------------------------------------------------

TEST(CategoryScreen, BuyingAHatOpensItForEverySeatWithoutWearingIt) {
  CategoryGame t;
  t.wallet(20, 5000);
  auto& p = t.g.prefs();
  t.open();
  ASSERT_TRUE(t.ui.tap("typeButton_hat"));
  EXPECT_TRUE(active(t.g, "typeButtonIndicator_hat"));
  EXPECT_FALSE(active(t.g, "typeButtonIndicator_color"));
  auto& hat5 = t.item(1, "hat", 5);
  // The lock's labels are compared with the item's own tags, so changing a price in the scene
  // needs no change in this test.
  EXPECT_EQ(t.ui.labelText("player1_hat_item5/lock/price"), std::to_string(hat5.priceTag));
  EXPECT_EQ(t.ui.labelText("player1_hat_item5/lock/level"), std::to_string(hat5.levelTag));
  // With a price of zero the gold check below would pass even if nothing had been charged.
  ASSERT_GT(hat5.priceTag, 0);
  // The first tap on a locked item buys it and leaves the worn hat as it was. It takes a second
  // tap, after the lock is gone, to put it on.
  ASSERT_TRUE(t.ui.tap("player1_hat_item5"));
  EXPECT_EQ(p.getString("customization1"), "1,5");
  EXPECT_EQ(p.getInt("currentGold_"), 5000 - hat5.priceTag);
  EXPECT_FALSE(hat5.LockStatus());
  EXPECT_FALSE(t.shown(hat5, &CustomizationItem::lockUI));
  EXPECT_FALSE(t.shown(hat5, &CustomizationItem::selectUI));
  EXPECT_EQ(p.getString("PlayerSelect11"), "1");

  ASSERT_TRUE(t.ui.tap("player1_hat_item5"));
  EXPECT_TRUE(t.shown(hat5, &CustomizationItem::selectUI));
  EXPECT_EQ(p.getString("PlayerSelect11"), "5");
  EXPECT_EQ(p.getInt("currentGold_"), 5000 - hat5.priceTag) << "wearing an owned item costs nothing";
  EXPECT_EQ(p.getString("customization1"), "1,5");

  ASSERT_TRUE(t.ui.tap("playerSelectionButton_2"));
  EXPECT_TRUE(active(t.g, "player2_hatSlider"));
  // Seat 2 bought nothing, yet its copy of the item is open, because both copies read the same
  // list. What it wears is still its own hat 1.
  EXPECT_FALSE(t.item(2, "hat", 5).LockStatus());
  EXPECT_FALSE(t.shown(t.item(2, "hat", 5), &CustomizationItem::lockUI));
  EXPECT_TRUE(t.shown(t.item(2, "hat", 1), &CustomizationItem::selectUI));

  // The unlock itself keeps no set: the same id twice is stored twice and stays open.
  t.item(2, "hat", 5)._unlockCompleted(5);
  EXPECT_EQ(p.getString("customization1"), "1,5,5");
  EXPECT_FALSE(t.item(2, "hat", 5).LockStatus());
}

TEST(CategoryScreen, ALockedItemStaysLockedAndUnpaidWithoutTheLevelOrTheGold) {
  struct Case {
    const char* what;
    int level, gold;
    const char* panel;
  };
  // Each case meets one of the two conditions and misses the other, so the panel that appears
  // shows which check refused the purchase.
  const Case kCases[] = {{"too little gold", 20, 10, "clickGoldPanel"},
                         {"too low a level", 0, 5000, "clickInsuffLevelPanel"}};
  for (const Case& c : kCases) {
    // Each case gets a menu of its own, so a panel left open or gold set by the first cannot
    // affect the second.
    CategoryGame t;
    t.wallet(c.level, c.gold);
    auto& p = t.g.prefs();
    t.open();
    ASSERT_TRUE(t.ui.tap("typeButton_car"));
    ASSERT_TRUE(t.ui.tap("player1_car_item4"));
    EXPECT_EQ(p.getString("customization4"), "1") << c.what;
    EXPECT_EQ(p.getInt("currentGold_"), c.gold) << c.what;
    EXPECT_TRUE(t.item(1, "car", 4).LockStatus()) << c.what;
    EXPECT_EQ(p.getString("PlayerSelect14"), "1") << c.what;
    EXPECT_TRUE(active(t.g, c.panel)) << c.what;
  }
}

TEST(CategoryScreen, AnUnlockListWithABadPieceKeepsEveryOtherId) {
  CategoryGame t([](pg::Preferences& p) { p.setString("customization1", "1,x,5"); });
  t.wallet(20, 5000);
  auto& p = t.g.prefs();
  // The capture has to exist before the screen opens, because the lists are read and the bad piece
  // is reported during the opening.
  pg::Log::Capture log;
  t.open();
  EXPECT_TRUE(log.contains("Input has an value that cannot be parsed to int. Check ID's"));
  ASSERT_TRUE(t.ui.tap("typeButton_hat"));
  // The id before the bad piece and the one after it are both still open, so reading goes on past
  // the failure instead of stopping there. Hat 3 is the control that is locked.
  EXPECT_FALSE(t.item(1, "hat", 1).LockStatus());
  EXPECT_FALSE(t.item(1, "hat", 5).LockStatus());
  EXPECT_TRUE(t.item(1, "hat", 3).LockStatus());

  // The owned hat is worn, not bought again.
  ASSERT_TRUE(t.ui.tap("player1_hat_item5"));
  EXPECT_EQ(p.getInt("currentGold_"), 5000);
  EXPECT_EQ(p.getString("PlayerSelect11"), "5");
  ASSERT_TRUE(t.ui.tap("player1_hat_item3"));
  // Buying hat 3 writes the list again from the ids that could be read, with the new one at the
  // end. The bad piece is gone, and the order is that of purchase, not of number.
  EXPECT_EQ(p.getString("customization1"), "1,5,3");
  EXPECT_EQ(p.getInt("currentGold_"), 5000 - t.item(1, "hat", 3).priceTag);
}

// --- the scene -----------------------------------------------------------------------------------------

TEST(CategoryScreenScene, HoldsEverySeatsRowOfEveryKindAndTheSwatches) {
  CategoryGame t;
  auto& screen = t.screen();
  // The menu's reference and the object found by name must be the same one, or the menu would open
  // a different screen from the one tested here.
  EXPECT_EQ(menu(t.g).CustomizationScreenController.get(), &screen.gameObject());
  EXPECT_FALSE(active(t.g, "CustomizationScreenController"));
  ASSERT_EQ(screen.playerButtonIndicators.size(), 4u);
  ASSERT_EQ(screen.typeButtonIndicators.size(), 7u);
  // The screen keeps a separate list of rows for each seat. Collecting their addresses lets one
  // loop check all 28 combinations of seat and kind.
  const std::vector<pg::Ref<pg::GameObject>>* rows[4] = {&screen.player1Sliders, &screen.player2Sliders,
                                                         &screen.player3Sliders, &screen.player4Sliders};
  for (int seat = 1; seat <= 4; ++seat) {
    auto* c = screen.playerControllers[seat - 1].get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->playerNo, seat);
    ASSERT_NE(screen.playerSelectionButtons[seat - 1].get(), nullptr);
    ASSERT_EQ(c->categoryList.size(), 7u);
    for (int kind = 1; kind <= 7; ++kind) {
      const auto type = static_cast<customizationType>(kind);
      // The row is fetched through the screen's own lookup, so this also checks that each list
      // contains a row for the kind and that the lookup finds it.
      auto* row = screen.selectSlider(*rows[seat - 1], type);
      ASSERT_NE(row, nullptr) << seat << " " << kind;
      EXPECT_EQ(row->getComponent<game::CustomizationSlider>()->playerNo, seat);
      auto* category = row->getComponent<game::CustomizationCategory>();
      ASSERT_NE(category, nullptr);
      EXPECT_EQ(category->type, type);
      EXPECT_EQ(category->itemList.size(), kind == 2 ? 20u : 6u);
      for (size_t i = 0; i < category->itemList.size(); ++i) {
        auto* item = category->itemList[i].get();
        // An item's id is its position plus one. The keys store ids, so an item out of order would
        // make stored choices point at something else.
        EXPECT_EQ(item->itemID, static_cast<int>(i) + 1);
        EXPECT_NE(item->lockUI.get(), nullptr);
        EXPECT_NE(item->selectUI.get(), nullptr);
        EXPECT_EQ(item->priceTexts.size(), 1u);
        EXPECT_EQ(item->levelTexts.size(), 1u);
        // Free items: item 1 and the seats' four colours.
        EXPECT_EQ(item->priceTag == 0, kind == 2 ? item->itemID <= 4 : item->itemID == 1);
      }
    }
  }
  for (const char* name : {"Scene", "newCustomizationButton"}) EXPECT_NE(t.g.scene().find(name), nullptr) << name;

  t.open();
  for (int id = 1; id <= 20; ++id) {
    auto& item = t.item(2, "color", id);
    ASSERT_NE(item.colorSprite.get(), nullptr);
    // The swatch is expected two levels down, as the first child of the item's first child.
    // Rearranging the item in the scene has to keep that path.
    EXPECT_EQ(item.colorSprite.get(), item.transform().getChild(0)->getChild(0)->gameObject().getComponent<pg::Sprite>());
    EXPECT_EQ(item.colorSprite->color, CustomizationColorData::getColorData(id)) << id;
  }
}

TEST(CategoryScreen, ASeatWithoutARowOfTheKindShowsNoRow) {
  CategoryGame t;
  auto& screen = t.screen();
  auto& rows = screen.player1Sliders;
  // The particle row is removed from seat 1's list before the screen opens. The row object itself
  // remains in the scene, so it can still be asked whether it became active.
  std::erase_if(rows, [&](const pg::Ref<pg::GameObject>& r) {
    return r->getComponent<game::CustomizationSlider>()->sliderType == customizationType::particle;
  });
  t.open();
  ASSERT_TRUE(t.ui.tap("typeButton_particle"));
  // The previous row closes although there is nothing to replace it, so no row of another kind
  // stays on view under the particle button. Choosing hats afterwards shows that the screen
  // recovers.
  EXPECT_TRUE(screen.openSliders.empty());
  EXPECT_FALSE(active(t.g, "player1_colorSlider"));
  EXPECT_FALSE(active(t.g, "player1_particleSlider"));
  ASSERT_TRUE(t.ui.tap("typeButton_hat"));
  EXPECT_TRUE(active(t.g, "player1_hatSlider"));

  // Nor does a seat outside 1 to 4.
  screen.activePlayerID = 7;
  screen.openSlider(customizationType::car);
  EXPECT_TRUE(screen.openSliders.empty());
  EXPECT_FALSE(active(t.g, "player1_hatSlider"));
}
