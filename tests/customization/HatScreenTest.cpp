// The hat screen in the real menu scene: its objects, the lock keys seeded and
// loaded, browsing, buying, the opening's captions, tabs and seat panels.
#include <gtest/gtest.h>

#include <string>

#include "customization/CustomizationScreen.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "tests/customization/HatScreenSupport.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using namespace hat_test;
using game::Customization_2;
using testing_support::TestGame;

namespace {
// The entries hold pointers to members, indexed by slot from 0 to 3. Applying one to a screen with
// .* gives that screen's own object, which lets the tests loop over slots instead of naming each
// field.
const auto& kSlotObjects = game::CustomizationScreen::slotObjects();
}

// Checks the wiring apart from the behaviour: an unset reference or a renamed object fails here
// under its own name, rather than as a puzzling failure in a browsing or buying test.
TEST(HatScreenScene, HoldsTwentyHatsPerSeatAndEveryObjectTheScreensLookUp) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  auto& c = hats(g);
  EXPECT_EQ(c.customizeRange, 20);
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    const auto& h = Customization_2::hatSlot(slot);
    ASSERT_EQ((c.*h.preview).size(), 20u);
    ASSERT_EQ((c.*h.menuFigure).size(), 20u);
    for (auto& hat : c.*h.preview) EXPECT_NE(hat.get(), nullptr);
    // With nothing stored yet, both the preview and the menu figure show hat 0, and exactly one
    // hat each.
    EXPECT_EQ(shownHat(c.*h.preview), 0);
    EXPECT_EQ(shownHat(c.*h.menuFigure), 0);
    for (auto f : {kSlotObjects[slot].display, kSlotObjects[slot].tab, kSlotObjects[slot].arrows,
                   kSlotObjects[slot].counter, kSlotObjects[slot].buyObject, kSlotObjects[slot].priceLabel})
      EXPECT_NE((c.*f).get(), nullptr);
  }
  EXPECT_EQ(c.levelLockList.size(), 20u);
  // Each price is held twice, as text and as a number. The two have to agree, so anyone changing a
  // price must change both lists, as the purchase test does.
  EXPECT_EQ(c.formaFiyatListesiGold[7], std::to_string(c.formaFiyatListesiGoldint[7]));
  EXPECT_EQ(c.playerLocalCustObjs.size(), 4u);
  EXPECT_EQ(c.playerNamesInputObj.size(), 4u);
  // One entry fewer than the seats, because seat 1 has no bot name. The index is therefore the
  // seat number minus two: seat 3 is at index 1.
  EXPECT_EQ(c.playerBotNamesInputObj.size(), 3u);
  EXPECT_EQ(c.custBgColors.size(), 4u);
  for (auto* o : {c.BackgroundBlue.get(), c._1playerStartButton.get(), c.levelLockObj.get(), c.startNormalLabel.get(),
                  c.startChampionshipLabel.get(), c.custLabel_DoneCust.get(), c.startTournamentLabel.get()})
    EXPECT_NE(o, nullptr);
  EXPECT_EQ(c._1playerStartButton.get(), g.scene().findIncludingInactive("hatScreen_StartButton"));

  // The names the screens find at run time.
  for (const char* suffix : {"_1", "_2"})
    for (const char* type : {"Forms", "Hats", "Shoes", "Gloves"}) {
      // The uniform screen's tabs end in _1 and the hat screen's in _2, which gives eight buttons
      // to check.
      const std::string name = std::string("customizationTypebutton_") + type + suffix;
      auto* tab = g.scene().findIncludingInactive(name);
      ASSERT_NE(tab, nullptr) << name;
      // The child must be called exactly Sprite and carry both components, because lighting a tab
      // recolours the one and enables the other.
      auto* sprite = tab->transform().find("Sprite");
      ASSERT_NE(sprite, nullptr) << name;
      EXPECT_NE(sprite->gameObject().getComponent<pg::Sprite>(), nullptr) << name;
      EXPECT_NE(sprite->gameObject().getComponent<pg::RotationTransition>(), nullptr) << name;
    }
  // This lookup skips inactive objects, so the panel must be active once the menu has loaded, not
  // merely present.
  EXPECT_NE(g.scene().find("BlueCustomizePanel"), nullptr) << "found among active objects";

  // The copies name the hat screen's own objects and its first thirteen hats.
  for (game::ReducedHatScreen* copy :
       {static_cast<game::ReducedHatScreen*>(&component<game::Customization_3>(g)),
        static_cast<game::ReducedHatScreen*>(&component<game::Customization_4>(g))}) {
    EXPECT_EQ(copy->customizeRange, 13);
    // Identity is compared, not equality of content: the copies point at the same objects, so a
    // panel hidden through a copy is hidden for the hat screen too.
    EXPECT_EQ(copy->customizeMainPanelObj.get(), c.customizeMainPanelObj.get());
    EXPECT_EQ(copy->BUYCURRENTFORMredguard.get(), c.BUYCURRENTFORMredguard.get());
    EXPECT_EQ(copy->BackgroundBlue.get(), c.BackgroundBlue.get());
    ASSERT_EQ(copy->Yellow_formalar_1.size(), 13u);
    // Index 12 is the last of the thirteen, so a list that was shifted or cut short would show
    // here.
    EXPECT_EQ(copy->Yellow_formalar_1[12].get(), c.Yellow_formalar_1[12].get());
  }
}

TEST(HatLocks, AFreshStoreIsSeededAndTheNextStartLoadsTheKeys) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  auto& p = g.prefs();
  for (int slot = 0; slot < 4; ++slot)
    for (int i = 0; i < 20; ++i) {
      // The key is built from the slot's name and the hat's index. In a fresh store hat 0 is
      // seeded open with 0 and hats 1 to 19 locked with 1.
      const std::string key = hats(g).lockKeyOf(slot, i);
      ASSERT_TRUE(p.hasKey(key)) << key;
      EXPECT_EQ(p.getInt(key), i == 0 ? 0 : 1) << key;
    }
  EXPECT_EQ(hats(g).lockKeyOf(1, 7), "sapkalarLockStatusBlueGuard7");
  // Seeding stops at the end of the range: index 19 is the last to get a key.
  EXPECT_FALSE(p.hasKey("sapkalarLockStatusBluePivot20"));
  EXPECT_EQ(p.getInt("FirstLogin_Hats"), 1);

  // Both edits go against the seed: hat 4 is opened and hat 0 locked. If the second start seeded
  // again, both would flip back. Hat 5 is left alone as a control.
  p.setInt("sapkalarLockStatusRedGuard4", 0);
  p.setInt("sapkalarLockStatusRedGuard0", 1);
  // Loading the menu again on the same store stands for the next start. The screen is looked up
  // afresh afterwards rather than kept in a reference across the load.
  loadMenu(g);
  EXPECT_FALSE(hats(g).sapkalarLockStatusRedGuard[4]);
  EXPECT_TRUE(hats(g).sapkalarLockStatusRedGuard[0]);
  EXPECT_TRUE(hats(g).sapkalarLockStatusRedGuard[5]);
  EXPECT_EQ(p.getInt("sapkalarLockStatusRedGuard4"), 0) << "a loading run writes no lock key";
}

TEST(HatBrowsing, ArrowsWrapOverTwentyHatsAndOnlyThePreviewFollows) {
  HatGame s;
  s.openHats();
  auto& c = s.hats();
  ASSERT_TRUE(s.ui.tap("redguardTab"));
  // Left from hat 0 wraps to 19 and right from 19 wraps to 0. The counter shows the index plus
  // one, so 19 reads 20 / 20, and two further presses reach hat 2, shown as 3 / 20.
  ASSERT_TRUE(s.ui.tap("redguardLeft"));
  EXPECT_EQ(s.g.prefs().getInt("sira2_redguard2"), 19);
  EXPECT_EQ(text(c.redguard_Counterform), "20 / 20");
  EXPECT_EQ(shownHat(c.Yellow_formalar), 19);
  EXPECT_EQ(shownHat(c.Yellow_formalar_1), 0) << "the menu figure keeps the committed hat";
  ASSERT_TRUE(s.ui.tap("redguardRight"));
  EXPECT_EQ(s.g.prefs().getInt("sira2_redguard2"), 0);
  EXPECT_EQ(text(c.redguard_Counterform), "1 / 20");
  ASSERT_TRUE(s.ui.tap("redguardRight"));
  ASSERT_TRUE(s.ui.tap("redguardRight"));
  EXPECT_EQ(text(c.redguard_Counterform), "3 / 20");
  EXPECT_EQ(shownHat(c.Yellow_formalar), 2);
}

TEST(HatBrowsing, AStoredHatOutsideTheListReadsAsHatZero) {
  HatGame s([](TestGame& g) {
    // One value above the range and one below it, in the committed and the browsed key.
    g.prefs().setInt("sira2_blueguard", 23);
    g.prefs().setInt("sira2_blueguard2", -4);
  });
  auto& c = s.hats();
  EXPECT_EQ(shownHat(c.Red_formalar), 0);
  EXPECT_EQ(shownHat(c.Red_formalar_1), 0);
  // The arrow also counts from the corrected value: from -4 it lands on 1, the hat after 0, and
  // not on -3.
  c.blueguardRight();
  EXPECT_EQ(s.g.prefs().getInt("sira2_blueguard2"), 1);
  EXPECT_EQ(shownHat(c.Red_formalar), 1);
}

// --- buying ---------------------------------------------------------------------------------------

TEST(HatPurchase, HatSevenForSeatTwoOpensInEverySlot) {
  HatGame s;
  auto& p = s.g.prefs();
  s.openHats();
  auto& c = s.hats();
  // Price and level are fixed here so the sums below don't depend on the scene's data. The
  // required level equals the player's, 2 against 2, which shows that reaching it is enough.
  c.formaFiyatListesiGoldint[7] = 450;
  c.formaFiyatListesiGold[7] = "450";
  c.levelLockList[7] = 2;
  p.setInt("sonLevelDegeri", 2);
  p.setInt("currentGold_", 1000);
  p.setInt("customizeUniformBoughtCount", 4);
  ASSERT_TRUE(s.ui.tap("blueguardTab"));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.ui.tap("blueguardRight"));
  EXPECT_TRUE(shown(c.BUYCURRENTFORMblueguard));
  EXPECT_EQ(text(c.priceBUYCURRENTFORMblueguard), "450");
  // Capturing starts after the browsing, so the message found below must come from the purchase
  // itself.
  pg::Log::Capture log;
  ASSERT_TRUE(s.ui.tap("blueguardBuyButton"));
  // 1000 less 450 leaves 550. The same press raises the bought count by one and commits the hat,
  // without Start being pressed.
  EXPECT_EQ(p.getInt("currentGold_"), 550);
  EXPECT_EQ(p.getInt("customizeUniformBoughtCount"), 5);
  EXPECT_EQ(p.getInt("sira2_blueguard"), 7);
  // One purchase opens the hat in all four slots, in the stored keys as well as the loaded lists.
  // Hat 8 is the control: its neighbour's purchase must not open it.
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(p.getInt(c.lockKeyOf(slot, 7)), 0) << slot;
    EXPECT_FALSE(c.locked(slot, 7)) << slot;
    EXPECT_EQ(p.getInt(c.lockKeyOf(slot, 8)), 1) << slot;
  }
  EXPECT_FALSE(shown(c.BUYCURRENTFORMblueguard));
  EXPECT_TRUE(shown(c._1playerStartButton));
  EXPECT_TRUE(log.contains("buy with gold"));

  // Bought once, it is open: a second press charges nothing.
  c.BuyFormblueguard();
  // The 550 left would have covered another 450, so the unchanged amount shows the open hat was
  // recognised and not that the gold had run out. The method is called directly because the buy
  // panel is already hidden.
  EXPECT_EQ(p.getInt("currentGold_"), 550);
  // The next start keeps it open for seat 4 as well.
  loadMenu(s.g);
  EXPECT_FALSE(hats(s.g).sapkalarLockStatusRedGuard[7]);
  EXPECT_EQ(shownHat(hats(s.g).Red_formalar_1), 7);
}

TEST(HatPurchase, AHatAboveTheLevelShowsTheBadgeAndItsBuySpendsNothing) {
  HatGame s;
  auto& p = s.g.prefs();
  s.openHats();
  auto& c = s.hats();
  // The hat asks for level 5 and the player has 3. The gold is set high so that the level is what
  // decides.
  c.levelLockList[1] = 5;
  p.setInt("sonLevelDegeri", 3);
  p.setInt("currentGold_", 5000);
  ASSERT_TRUE(s.ui.tap("bluepivotRight"));
  EXPECT_TRUE(shown(c.levelLockObj));
  EXPECT_EQ(text(c.levelLockObj), "LEVEL 5");
  ASSERT_TRUE(s.ui.tap("bluepivotBuyButton"));
  EXPECT_EQ(p.getInt("currentGold_"), 5000);
  EXPECT_EQ(p.getInt("customizeUniformBoughtCount"), 0);
  // The refused press still has an effect: it opens the insufficient-level panel, whose label
  // names the same level as the badge.
  EXPECT_TRUE(menu(s.g).inInsuffLevelOpenFlag);
  EXPECT_EQ(labelText(s.g, "LevelLevelAmounth"), "LEVEL 5");
  EXPECT_TRUE(c.locked(0, 1));
}

// --- opening ----------------------------------------------------------------------------------------

struct CaptionCase {
  const char* name;
  // Input is looked at first, then tournament, then championship. The first two rows set
  // lower-ranking values as well, to prove this order.
  int input, tournament, championship;
  // Which caption shows afterwards; "" all four as before (the customize button's done caption).
  const char* shownCaption;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
class HatCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(HatCaptions, OneCaptionByModeOrTheOldOnes) {
  const CaptionCase& cc = GetParam();
  HatGame s;
  s.openHats();
  auto& c = s.hats();
  auto& p = s.g.prefs();
  // Opened from the customize button it shows the done caption; closed, it reopens in the case's modes.
  s.ui.back();
  // The close is allowed to finish first, so its delayed hiding can't interfere with the reopened
  // screen.
  s.g.scaledSeconds(0.5);
  p.setInt("customizeInputMode", cc.input);
  p.setInt("tournamentMode", cc.tournament);
  p.setInt("championshipMode", cc.championship);
  pg::Log::Capture log;
  // Called directly rather than through the customize button, so the screen opens with exactly the
  // modes stored above.
  c.openCustomize();
  EXPECT_TRUE(log.contains("Cs Open Cust Status : " + std::to_string(cc.championship)));
  EXPECT_TRUE(menu(s.g).blueCostimizeEnable);
  // Where a case expects no change, the done caption is the right answer, because the first
  // opening left it showing.
  const std::string expected = *cc.shownCaption ? cc.shownCaption : "custLabel_DoneCust";
  const std::pair<const char*, pg::Ref<pg::GameObject>&> captions[] = {
      {"startNormalLabel", c.startNormalLabel},
      {"startChampionshipLabel", c.startChampionshipLabel},
      {"custLabel_DoneCust", c.custLabel_DoneCust},
      {"startTournamentLabel", c.startTournamentLabel}};
  // All four captions are compared, so one left over beside the right one fails too.
  for (auto& [name, o] : captions) EXPECT_EQ(o->activeSelf(), expected == name) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HatCaptions,
    ::testing::Values(CaptionCase{"inputOneIsDone", 1, 1, 2, "custLabel_DoneCust"},
                      CaptionCase{"tournamentBeatsChampionship", 0, 1, 2, "startTournamentLabel"},
                      CaptionCase{"championship", 0, 0, 1, "startChampionshipLabel"},
                      CaptionCase{"normal", 0, 0, 0, "startNormalLabel"},
                      CaptionCase{"championshipThreeLeavesThem", 0, 0, 3, ""},
                      CaptionCase{"inputTwoLeavesThem", 2, 1, 0, ""}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return info.param.name; });

TEST(HatOpening, TypeTabsLightTheCurrentTypeAndTheThirdTypeLightsHats) {
  HatGame s;
  s.openHats();
  auto& c = s.hats();
  // Only the hat screen's own tabs are looked up, the ones ending in _2.
  auto tab = [&](const char* type) { return s.g.scene().find(std::string("customizationTypebutton_") + type + "_2"); };
  auto sprite = [&](const char* type) { return &tab(type)->transform().find("Sprite")->gameObject(); };
  // Types 1 and 2 both light Hats, 3 lights Gloves and 7 lights none. The types run on the same
  // screen without a reset, so going from 2 to 3, and from 3 to 7, also proves that the tab lit
  // before is dimmed again.
  for (int type : {1, 2, 3, 7}) {
    SCOPED_TRACE(type);
    s.g.prefs().setInt("customizationType", type);
    c.checkCustTypeButtons();
    const char* lit = type == 3 ? "Gloves" : type == 7 ? "" : "Hats";
    for (const char* name : {"Forms", "Hats", "Shoes", "Gloves"}) {
      const bool on = std::string(name) == lit;
      EXPECT_FLOAT_EQ(tab(name)->transform().localScale().x, on ? 4.3f : 3.860473f) << name;
      EXPECT_EQ(sprite(name)->getComponent<pg::RotationTransition>()->enabled(), on) << name;
      // The green channel alone tells the two states apart: 231 of 255 when lit, 72 when not.
      const pg::Color colour = sprite(name)->getComponent<pg::Sprite>()->color;
      EXPECT_NEAR(colour.g, on ? 231 / 255.0f : 72 / 255.0f, 1e-4f) << name;
    }
  }
}

TEST(HatOpening, TheFirstSlotTabAndTheSeatPanelsFollowTheKeysAndTheSeatCount) {
  HatGame s;
  s.openHats();
  auto& c = s.hats();
  auto& m = menu(s.g);
  s.ui.back();
  s.g.scaledSeconds(0.5);
  m.playerCount = 1;
  s.g.prefs().setInt("sira_customizePanel", 2);
  // The background is turned off so that any change by the opening can be seen. The main panel is
  // turned on because shown() is true only when every parent is active too.
  c.BackgroundBlue->setActive(false);
  c.customizeMainPanelObj->setActive(true);
  c.openCustomize();
  for (int slot = 0; slot < 4; ++slot) {
    // The stored panel number 2 selects the slot with index 2. Display and counter belong to the
    // selected slot alone, while the tabs of all four stay visible.
    EXPECT_EQ(shown(c.*kSlotObjects[slot].display), slot == 2) << slot;
    EXPECT_EQ(shown(c.*kSlotObjects[slot].counter), slot == 2) << slot;
    EXPECT_TRUE(shown(c.*kSlotObjects[slot].tab)) << slot;
    EXPECT_FLOAT_EQ(c.playerLocalCustObjs[static_cast<size_t>(slot)]->transform().localScale().x, slot == 2 ? 3.8f : 3)
        << slot;
  }
  EXPECT_FALSE(c.BackgroundBlue->activeSelf()) << "only the first slot's opening shows the background";
  // The colour is set even though the background is inactive, so selecting a slot and showing the
  // background are separate effects.
  EXPECT_EQ(c.BackgroundBlue->getComponent<pg::Sprite>()->color, c.custBgColors[2]);
  EXPECT_TRUE(c.playerBotNamesInputObj[1]->activeSelf()) << "one person: seat 3's bot name";
  EXPECT_FALSE(c.playerNamesInputObj[2]->activeSelf());
  EXPECT_TRUE(c.playerLocalCustObjs[0]->activeSelf());
  EXPECT_FALSE(c.playerLocalCustObjs[1]->activeSelf()) << "one person: seat 1's panel only";

  // Another slot tab: seat 2 with three people shows its own name field.
  m.playerCount = 3;
  ASSERT_TRUE(s.ui.tap("blueguardTab"));
  // The two lists are offset: seat 2 is index 1 among the name fields but index 0 among the bot
  // names.
  EXPECT_TRUE(c.playerNamesInputObj[1]->activeSelf());
  EXPECT_FALSE(c.playerBotNamesInputObj[0]->activeSelf());
  EXPECT_EQ(c.BackgroundBlue->getComponent<pg::Sprite>()->color, c.custBgColors[1]);

  // With "isMultiplayer_" 1 no tab is pressed and the panels stay.
  s.g.prefs().setInt("isMultiplayer_", 1);
  s.g.prefs().setInt("sira_customizePanel", 3);
  // Cleared first, so that finding it true afterwards proves the opening ran although no tab was
  // pressed.
  m.blueCostimizeEnable = false;
  c.openCustomize();
  EXPECT_TRUE(m.blueCostimizeEnable);
  // The stored 3 would have selected the redguard slot. Instead the blueguard slot from the last
  // tap stays.
  EXPECT_TRUE(shown(c.dummyblueguard));
  EXPECT_FALSE(shown(c.dummyredguard));
  // Three people are set by now, yet seat 2's panel keeps its one-person state: neither the tab
  // tap nor this opening updates the seat panels.
  EXPECT_FALSE(c.playerLocalCustObjs[1]->activeSelf());

  // A value outside 0 to 3 presses no tab; the seat panels still follow the count.
  s.g.prefs().setInt("isMultiplayer_", 0);
  s.g.prefs().setInt("sira_customizePanel", 7);
  c.openCustomize();
  EXPECT_TRUE(shown(c.dummyblueguard));
  // Three people give panels 0 to 2 and leave 3 off, so the count is applied even though the slot
  // selection was skipped.
  EXPECT_TRUE(c.playerLocalCustObjs[2]->activeSelf());
  EXPECT_FALSE(c.playerLocalCustObjs[3]->activeSelf());
}
