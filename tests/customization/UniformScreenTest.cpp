// The uniform screen in the real menu scene: lock flags seeded and loaded at
// the menu's start, browsing with the preview, buying, the level badge, and
// what closing and Start commit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "customization/Customization.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "tests/customization/UniformScreenSupport.h"
#include "tests/menu/MenuTestSupport.h"

using namespace menu_test;
using namespace uniform_test;
using game::Customization;
using testing_support::TestGame;

// --- lock flags ------------------------------------------------------------------------------

TEST(UniformLocks, AFreshStoreIsSeededAndTheNextStartLoadsTheKeys) {
  TestGame g;
  skipFirstUse(g);
  // A leftover panel number, so that the 0 expected below proves the menu's start resets it and
  // does not merely leave a missing key at its default.
  g.prefs().setInt("sira_customizePanel", 3);
  loadMenu(g);
  auto& p = g.prefs();
  for (int slot = 0; slot < 4; ++slot)
    for (int i = 0; i < 40; ++i) {
      const std::string key = Customization::lockKey(slot, i);
      ASSERT_TRUE(p.hasKey(key)) << key;
      EXPECT_EQ(p.getInt(key), i == 0 ? 0 : 1) << key;
    }
  // Pins the key format that existing stores depend on: slots 0 to 3 are BluePivot, BlueGuard,
  // RedPivot and RedGuard, followed by the index without padding. Changing either would orphan
  // saved purchases.
  EXPECT_EQ(Customization::lockKey(0, 0), "formalarLockStatusBluePivot0");
  EXPECT_EQ(Customization::lockKey(1, 7), "formalarLockStatusBlueGuard7");
  EXPECT_EQ(Customization::lockKey(3, 39), "formalarLockStatusRedGuard39");
  EXPECT_EQ(p.getInt("FirstLogin"), 1);
  EXPECT_EQ(p.getInt("sira_customizePanel"), 0);

  // The next start loads the arrays: 0 open, non-zero locked, missing open.
  p.setInt("formalarLockStatusRedPivot5", 0);
  // The values 2 and -1 show that the load tests for non-zero, not for exactly 1.
  p.setInt("formalarLockStatusRedPivot6", 2);
  p.setInt("formalarLockStatusRedPivot8", -1);
  p.deleteKey("formalarLockStatusRedPivot7");
  p.setInt("sira_customizePanel", 2);
  // Editing the store does not touch the arrays of the running screen; they change at the next
  // load. This reference belongs to the scene about to be replaced, so the screen is fetched again
  // after the reload.
  auto& c = screen(g);  // before the reload: the scene's arrays
  EXPECT_TRUE(c.formalarLockStatusRedPivot[5]);
  loadMenu(g);
  auto& reloaded = screen(g);
  EXPECT_FALSE(reloaded.formalarLockStatusRedPivot[5]);
  EXPECT_TRUE(reloaded.formalarLockStatusRedPivot[6]);
  EXPECT_FALSE(reloaded.formalarLockStatusRedPivot[7]);
  EXPECT_TRUE(reloaded.formalarLockStatusRedPivot[8]);
  EXPECT_FALSE(reloaded.formalarLockStatusBluePivot[0]);
  EXPECT_TRUE(reloaded.formalarLockStatusBluePivot[39]);
  EXPECT_EQ(p.getInt("sira_customizePanel"), 0);
  EXPECT_FALSE(p.hasKey("formalarLockStatusRedPivot7")) << "a loading run writes no lock key";

  // A store whose first-run flag was cleared is seeded again, purchases and all.
  p.setInt("FirstLogin", 0);
  loadMenu(g);
  // Uniform 5 had been opened with 0 and key 7 deleted; both come back as 1, so seeding overwrites
  // existing keys as well as filling in missing ones.
  EXPECT_EQ(p.getInt("formalarLockStatusRedPivot5"), 1);
  EXPECT_EQ(p.getInt("formalarLockStatusRedPivot7"), 1);
  EXPECT_EQ(p.getInt("FirstLogin"), 1);
}

// --- the screen's data -------------------------------------------------------------------------

TEST(UniformScreenScene, HoldsFortyUniformsPerColourAndEveryObjectItUses) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  auto& c = screen(g);
  EXPECT_EQ(c.customizeRange, 40);
  for (auto* list : {&c.Blue_formalar, &c.Red_formalar, &c.Green_formalar, &c.Yellow_formalar}) {
    ASSERT_EQ(list->size(), 40u);
    for (auto& t : *list) EXPECT_NE(t, nullptr);
  }
  // Uniform 0 is the colour's own texture, while the higher indices checked here, 5 and 39, are
  // the same texture objects in the lists compared.
  EXPECT_EQ(c.Red_formalar[0], c.Red_forma1);
  EXPECT_EQ(c.Green_formalar[0], c.Green_forma1);
  EXPECT_EQ(c.Yellow_formalar[0], c.Yellow_forma1);
  EXPECT_NE(c.Red_forma1, c.Blue_formalar[0]);
  EXPECT_EQ(c.Green_formalar[5], c.Blue_formalar[5]);
  EXPECT_EQ(c.Yellow_formalar[39], c.Blue_formalar[39]);
  // Compares each uniform with those before it, 780 pairs for forty, so a texture entered twice
  // under different indices is caught.
  for (size_t i = 1; i < 40; ++i)
    for (size_t k = 0; k < i; ++k) EXPECT_NE(c.Blue_formalar[i]->pixels(), c.Blue_formalar[k]->pixels()) << i << " " << k;
  for (auto* list : {&c.levelLockList, &c.formaFiyatListesiGoldint}) EXPECT_EQ(list->size(), 40u);
  ASSERT_EQ(c.formaFiyatListesiGold.size(), 40u);
  EXPECT_EQ(c.formaFiyatListesiGoldint[0], 0);
  // A price is held twice, as the text the buy panel shows and as the number a purchase charges.
  // The two lists must agree, or the player pays something other than what was shown.
  EXPECT_EQ(c.formaFiyatListesiGold[12], std::to_string(c.formaFiyatListesiGoldint[12]));
  EXPECT_EQ(c.m.get(), &menu(g));

  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    const Slot& s = kSlots[slot];
    // A slot's entries are pointers to members of the screen, so one loop can check the same set
    // of objects for each seat through c.*field.
    for (auto field : {s.display, s.preview, s.second, s.arrows, s.counter, s.buyObject, s.priceLabel})
      EXPECT_NE((c.*field).get(), nullptr);
    // Both figures need this child with its skin, because a preview figure's texture is read
    // through it. The menu figures below carry the skin on themselves.
    for (auto field : {s.preview, s.second}) {
      auto* mesh = (c.*field)->transform().find("Base_mesh");
      ASSERT_NE(mesh, nullptr);
      EXPECT_NE(mesh->gameObject().getComponent<pg::SkinnedMeshRenderer>(), nullptr);
    }
    ASSERT_FALSE((c.*s.menuFigures).empty());
    for (auto& f : c.*s.menuFigures) EXPECT_NE(f->getComponent<pg::SkinnedMeshRenderer>(), nullptr);
    EXPECT_NE(g.scene().findIncludingInactive(std::string(s.name) + "Right"), nullptr);
    EXPECT_NE(g.scene().findIncludingInactive(std::string(s.name) + "Left"), nullptr);
    EXPECT_NE(g.scene().findIncludingInactive(std::string(s.name) + "BuyButton"), nullptr);
    // The start positions are taken in slot order, so index 2 belongs to the redpivot display.
    EXPECT_EQ(c.startDummyPositions[static_cast<size_t>(slot)], (c.*s.display)->transform().position());
  }
  ASSERT_NE(c.levelLockObj.get(), nullptr);
  EXPECT_NE(c.levelLockObj->getComponent<pg::Label>(), nullptr);
  EXPECT_NE(c._1playerStartButton.get(), nullptr);
  EXPECT_FALSE(c.goldBarLabels.empty());
}

// --- browsing -------------------------------------------------------------------------------------

TEST(UniformBrowsing, ArrowsWrapAndDressThePreviewAndMenuFiguresButNotTheSecondFigure) {
  ScreenGame s;
  auto& c = s.screen();
  s.openFromCustomizeButton();
  ASSERT_TRUE(s.ui.tap("redpivotTab"));
  // Left from uniform 0 wraps to 39. The counter shows the index plus one, hence "40 / 40".
  ASSERT_TRUE(s.ui.tap("redpivotLeft"));
  EXPECT_EQ(s.g.prefs().getInt("sira_redpivot2"), 39);
  EXPECT_EQ(labelText(s.g, "redpivot_Counterform"), "40 / 40");
  // Slot names and colours do not match: the redpivot slot dresses its figures from the green
  // list, and blueguard uses the red one.
  EXPECT_EQ(worn(c.dummyredpivot_), c.Green_formalar[39]);
  EXPECT_EQ(worn(c.greenMenuPlayers[0]), c.Green_formalar[39]);
  EXPECT_EQ(worn(c.dummyredpivot_2), c.Green_forma1) << "the second figure keeps the committed uniform";
  // Browsing writes the key ending in 2. The key without it holds the committed uniform and stays
  // at 0 until a buy or a close.
  EXPECT_EQ(s.g.prefs().getInt("sira_redpivot"), 0);
  ASSERT_TRUE(s.ui.tap("redpivotRight"));
  EXPECT_EQ(s.g.prefs().getInt("sira_redpivot2"), 0);
  EXPECT_EQ(labelText(s.g, "redpivot_Counterform"), "1 / 40");
  EXPECT_EQ(worn(c.dummyredpivot_), c.Green_forma1);
  ASSERT_TRUE(s.ui.tap("bluepivotTab"));
  // Seven steps from 0 reach index 7, shown as 8; one step back gives index 6, shown as 7.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.ui.tap("bluepivotRight"));
  EXPECT_EQ(labelText(s.g, "bluepivot_Counterform"), "8 / 40");
  ASSERT_TRUE(s.ui.tap("bluepivotLeft"));
  EXPECT_EQ(labelText(s.g, "bluepivot_Counterform"), "7 / 40");
  EXPECT_EQ(s.g.prefs().getInt("sira_bluepivot2"), 6);
  EXPECT_EQ(worn(c.blueMenuPlayers[0]), c.Blue_formalar[6]);
  EXPECT_EQ(worn(c.redMenuPlayers[0]), c.Red_forma1) << "other seats' figures stay";

  // The canvas draws what the skins wear from the next frame on.
  s.g.frames(1);
  // Reads the sprite that is drawn, not the skin's material that worn() reads, so it also covers
  // the step that carries a texture from one to the other. That step needs a frame to run.
  auto picture = [](const pg::Ref<pg::GameObject>& figure) {
    auto* mesh = figure->transform().find("Base_mesh");
    return (mesh ? mesh->gameObject() : *figure).getComponent<pg::Sprite>()->texture;
  };
  EXPECT_EQ(picture(c.dummybluepivot_), c.Blue_formalar[6]);
  EXPECT_EQ(picture(c.dummybluepivot_2), c.Blue_formalar[0]);
}

// One row of the table: the state prepared after opening, the arrow tapped, and what the screen
// must then show for the uniform it lands on.
struct BrowseCase {
  const char* name;
  std::function<void(ScreenGame&)> given;  // after the screen opened
  const char* tapped;
  int level;
  // Expected: which buy object shows ("" none), its price text, the badge text
  // ("" hidden), and whether Start shows.
  const char* buyShown;
  const char* priceText;
  const char* badge;
  bool startShown;
};

// Makes a failing row print its name; without this, the test library would dump the struct's raw
// bytes.
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

class UniformBrowseStates : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(UniformBrowseStates, BuyObjectBadgeAndStart) {
  const BrowseCase& bc = GetParam();
  ScreenGame s;
  auto& c = s.screen();
  // Fixed levels and prices replace the scene's, so the table does not depend on game balance.
  // Nothing is bought here, so the price texts alone are enough.
  c.levelLockList[1] = 12;
  c.levelLockList[2] = 3;
  c.formaFiyatListesiGold[1] = "75";
  c.formaFiyatListesiGold[2] = "250";
  // Opens the uniform in the loaded array and leaves its key locked; browsing follows the array.
  c.formalarLockStatusBlueGuard[3] = false;  // uniform 3 open for seat 2
  s.openFromCustomizeButton();
  s.g.prefs().setInt("sonLevelDegeri", bc.level);
  ASSERT_TRUE(s.ui.tap("blueguardTab"));
  // Rows with {} hold an empty function, and calling that would throw.
  if (bc.given) bc.given(s);
  ASSERT_TRUE(s.ui.tap(bc.tapped));
  // Checks the four buy objects together, so one left over from another slot fails the row. An
  // empty buyShown matches no slot name, which expects them hidden.
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(active(s.g, "BUYCURRENTFORM" + std::string(kSlots[slot].name)), bc.buyShown == std::string(kSlots[slot].name))
        << kSlots[slot].name;
  if (*bc.buyShown) {
    EXPECT_EQ(labelText(s.g, "priceBUYCURRENTFORM" + std::string(bc.buyShown)), bc.priceText);
  }
  EXPECT_EQ(active(s.g, "levelLockObj"), *bc.badge != 0);
  if (*bc.badge) {
    EXPECT_EQ(labelText(s.g, "levelLockObj"), bc.badge);
  }
  EXPECT_EQ(active(s.g, "uniformScreen_StartButton"), bc.startShown);
}

// Moves the browsed index without refreshing the screen. The next Right tap goes on from it, so a
// stored 1 lands on uniform 2.
void toUniform(ScreenGame& s, const char* key, int index) { s.g.prefs().setInt(key, index); }

// Uniform 1 asks for level 12 and uniform 2 for level 3. At level 3, uniform 1 therefore shows the
// badge and uniform 2 does not, and at level 12 the badge is gone from uniform 1 as well: meeting
// the level exactly is enough. Being locked still hides Start either way.
INSTANTIATE_TEST_SUITE_P(
    Table, UniformBrowseStates,
    ::testing::Values(
        BrowseCase{"lockedWithinTheLevel", [](ScreenGame& s) { toUniform(s, "sira_blueguard2", 1); }, "blueguardRight",
                   3, "blueguard", "250", "", false},
        BrowseCase{"lockedAboveTheLevel", {}, "blueguardRight", 3, "blueguard", "75", "LEVEL 12", false},
        BrowseCase{"lockedAtExactlyTheLevel", {}, "blueguardRight", 12, "blueguard", "75", "", false},
        BrowseCase{"openWithStatusOne", [](ScreenGame& s) { toUniform(s, "sira_blueguard2", 2); }, "blueguardRight",
                   3, "", "", "", true},
        BrowseCase{"openWithStatusTwo",
                   [](ScreenGame& s) {
                     toUniform(s, "sira_blueguard2", 2);
                     // With this status Start stays hidden although uniform 3 is open, so an open
                     // uniform alone does not show it.
                     s.screen().currentStartStatus = "2";
                   },
                   "blueguardRight", 3, "", "", "", false},
        BrowseCase{"anotherSlotsBuyObjectHides",
                   [](ScreenGame& s) { s.screen().redguardRight(); }, "blueguardRight", 3,
                   "blueguard", "75", "LEVEL 12", false}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return info.param.name; });

TEST(UniformBrowsing, AStoredIndexOutsideTheListReadsAsUniformZero) {
  ScreenGame s([](TestGame& g) {
    // One index above the range of 0 to 39 and one below it, in the committed and the browsed key,
    // so both bounds are covered.
    g.prefs().setInt("sira_blueguard", 57);
    g.prefs().setInt("sira_blueguard2", -3);
  });
  auto& c = s.screen();
  EXPECT_EQ(worn(c.dummyblueguard_), c.Red_forma1);
  EXPECT_EQ(worn(c.dummyblueguard_2), c.Red_forma1);
  EXPECT_EQ(labelText(s.g, "blueguard_Counterform"), "") << "the counter keeps its text";
  EXPECT_EQ(s.g.prefs().getInt("sira_blueguard"), 57) << "no key is rewritten at start";
  EXPECT_EQ(s.g.prefs().getInt("sira_blueguard2"), -3);
  // The step starts from the uniform shown, not from the stored number: -3 reads as 0 and Right
  // gives 1, where plain arithmetic would give -2.
  c.blueguardRight();
  EXPECT_EQ(s.g.prefs().getInt("sira_blueguard2"), 1);
  EXPECT_EQ(labelText(s.g, "blueguard_Counterform"), "2 / 40");
}

// --- buying ---------------------------------------------------------------------------------------

TEST(UniformPurchase, SeatThreeBuysUniformTwelveWhichOpensInEverySlot) {
  ScreenGame s;
  auto& c = s.screen();
  auto& p = s.g.prefs();
  // Both forms of the price are set, because this test checks the label as well as the gold taken.
  c.formaFiyatListesiGoldint[12] = 500;
  c.formaFiyatListesiGold[12] = "500";
  c.levelLockList[12] = 4;
  s.openFromCustomizeButton();
  p.setInt("sonLevelDegeri", 5);
  p.setInt("currentGold_", 800);
  p.setInt("customizeUniformBoughtCount", 2);
  for (const char* key : {"sira_bluepivot", "sira_blueguard", "sira_redguard"}) EXPECT_EQ(p.getInt(key), 0);
  p.setInt("sira_blueguard", 0);
  ASSERT_TRUE(s.ui.tap("redpivotTab"));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(s.ui.tap("redpivotRight"));
  EXPECT_TRUE(active(s.g, "BUYCURRENTFORMredpivot"));
  EXPECT_EQ(labelText(s.g, "priceBUYCURRENTFORMredpivot"), "500");
  auto* rec = pg::AudioSystem::of(s.g.engine()).recorder();
  // Drops the sounds of the taps so far, so the count below covers the purchase alone.
  rec->clear();
  pg::Log::Capture log;
  ASSERT_TRUE(s.ui.tap("redpivotBuyButton"));

  // 800 gold less the price of 500 leaves 300, and the bought count goes from 2 to 3.
  EXPECT_EQ(p.getInt("currentGold_"), 300);
  EXPECT_EQ(p.getInt("customizeUniformBoughtCount"), 3);
  EXPECT_EQ(p.getInt("sira_redpivot"), 12);
  EXPECT_EQ(p.getInt("sira_redpivot2"), 12);
  // Key and array must change together: the array decides for the running screen, the key for the
  // next start. Uniforms 11 and 13 guard against opening a neighbour of the one bought.
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(p.getInt(Customization::lockKey(slot, 12)), 0) << slot;
    EXPECT_FALSE((c.*kSlots[slot].locks)[12]) << slot;
    EXPECT_TRUE((c.*kSlots[slot].locks)[11]) << slot;
    EXPECT_EQ(p.getInt(Customization::lockKey(slot, 13)), 1) << slot;
  }
  // The purchase opens uniform 12 for the other seats but does not dress them in it; their
  // committed uniforms stay at 0.
  for (const char* key : {"sira_bluepivot", "sira_blueguard", "sira_redguard"}) EXPECT_EQ(p.getInt(key), 0) << key;
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(active(s.g, "BUYCURRENTFORM" + std::string(kSlots[slot].name)));
  EXPECT_FALSE(active(s.g, "levelLockObj"));
  EXPECT_TRUE(active(s.g, "uniformScreen_StartButton"));
  EXPECT_TRUE(log.contains("buy with gold"));
  EXPECT_EQ(rec->count(menu(s.g).Coin_spending), 1);
  s.g.frames(1);
  EXPECT_EQ(labelText(s.g, "uniformGoldBar/goldLabel"), "300") << "the screen's gold counter follows";

  // Browsing on and back finds it open, and the next menu start keeps it so.
  ASSERT_TRUE(s.ui.tap("redpivotRight"));
  ASSERT_TRUE(s.ui.tap("redpivotLeft"));
  EXPECT_FALSE(active(s.g, "BUYCURRENTFORMredpivot"));
  // The reload replaces the screen, so c is not used from here on. The second figure wears the
  // committed uniform, which shows that the purchase was also committed.
  loadMenu(s.g);
  EXPECT_FALSE(screen(s.g).formalarLockStatusRedGuard[12]);
  EXPECT_EQ(worn(screen(s.g).dummyredpivot_2), screen(s.g).Green_formalar[12]);
}

// One attempt to buy uniform 5: the player's level and gold against what it asks for, and which of
// the possible refusals follows.
struct GateCase {
  const char* name;
  int level, required, gold, price;
  bool dailyRewardOpen;
  bool bought;
  bool levelPanel;
  bool noMoney;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class UniformPurchaseGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(UniformPurchaseGates, LevelFirstThenGold) {
  const GateCase& gc = GetParam();
  ScreenGame s;
  auto& c = s.screen();
  auto& m = menu(s.g);
  auto& p = s.g.prefs();
  c.levelLockList[5] = gc.required;
  // Only the number is set, as the charge uses it and the price text is not checked here.
  c.formaFiyatListesiGoldint[5] = gc.price;
  s.openFromCustomizeButton();
  p.setInt("sonLevelDegeri", gc.level);
  p.setInt("currentGold_", gc.gold);
  m.dailyRewardOpenFlag = gc.dailyRewardOpen;
  // Five steps from 0 reach uniform 5, the one whose level and price were set above.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.ui.tap("bluepivotRight"));
  pg::Log::Capture log;
  ASSERT_TRUE(s.ui.tap("bluepivotBuyButton"));
  EXPECT_EQ(p.getInt("currentGold_"), gc.bought ? gc.gold - gc.price : gc.gold);
  EXPECT_EQ(p.getInt("customizeUniformBoughtCount"), gc.bought ? 1 : 0);
  EXPECT_EQ(p.getInt("sira_bluepivot"), gc.bought ? 5 : 0);
  EXPECT_EQ(p.getInt("formalarLockStatusBluePivot5"), gc.bought ? 0 : 1);
  EXPECT_EQ(c.formalarLockStatusBluePivot[5], !gc.bought);
  // Being short of the level opens this panel, except while the daily reward is on screen; the
  // purchase is refused in both cases.
  EXPECT_EQ(m.inInsuffLevelOpenFlag, gc.levelPanel);
  EXPECT_EQ(log.contains("no money"), gc.noMoney);
  // Short of gold, the menu offers gold, unless its daily reward is on screen.
  EXPECT_EQ(m.inClickGoldOpenFlag, gc.noMoney && !gc.dailyRewardOpen);
  // The texts are checked by level and not by panel, because they are written even when the daily
  // reward keeps the panel closed.
  if (gc.level < gc.required) {
    EXPECT_EQ(labelText(s.g, "LevelLevelAmounth"), "LEVEL " + std::to_string(gc.required));
    EXPECT_EQ(labelText(s.g, "LevelLevelAmounthShad"), "LEVEL " + std::to_string(gc.required));
  }
}

// The level is tested first, so a player short of both, with level 2 of 4 and 100 gold of 300,
// hears nothing about money. Equal values pass both tests: level 4 of 4 and 300 gold of 300 buys
// and leaves 0. One gold less, 299, is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, UniformPurchaseGates,
    ::testing::Values(GateCase{"levelAndGoldExactlyMet", 4, 4, 300, 300, false, true, false, false},
                      GateCase{"bothShortReportsTheLevelOnly", 2, 4, 100, 300, false, false, true, false},
                      GateCase{"goldShort", 4, 4, 299, 300, false, false, false, true},
                      GateCase{"dailyRewardOpenLevelShort", 2, 4, 900, 300, true, false, false, false},
                      GateCase{"dailyRewardOpenGoldShort", 4, 4, 100, 300, true, false, false, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST(UniformPurchase, AnOpenUniformIsNeverCharged) {
  ScreenGame s;
  auto& c = s.screen();
  s.openFromCustomizeButton();
  // Gold and level are ample, so neither can be the reason for the refusal; what stops the charge
  // is the uniform being open.
  s.g.prefs().setInt("currentGold_", 5000);
  s.g.prefs().setInt("sonLevelDegeri", 50);
  pg::Log::Capture log;
  c.BuyFormblueguard();  // browsing uniform 0, which is open
  EXPECT_EQ(s.g.prefs().getInt("currentGold_"), 5000);
  EXPECT_EQ(s.g.prefs().getInt("customizeUniformBoughtCount"), 0);
  EXPECT_FALSE(log.contains("buy with gold"));
}

// --- the level badge ---------------------------------------------------------------------------------

TEST(UniformLevelBadge, ShrinksLinearlyWhileItsTextTurnsRedAndARestartKillsTheRunningPair) {
  ScreenGame s;
  auto& c = s.screen();
  auto* badge = c.levelLockObj.get();
  // The uniform screen is not opened in this test, so the badge is switched on by hand.
  badge->setActive(true);
  const float rest = 1.292364f;
  // The call sets the starting state at once, before a frame runs: twice the resting size and
  // fully transparent, with green still at 1.
  c.levelLockScaleAnim();
  EXPECT_FLOAT_EQ(badge->transform().localScale().x, 2 * rest);
  auto colour = [&] { return badge->getComponent<pg::Label>()->color; };
  EXPECT_FLOAT_EQ(colour().a, 0);
  EXPECT_FLOAT_EQ(colour().g, 1);
  s.g.scaledSeconds(0.05);
  // The handles are copied because the second call puts new tweens into t1 and t2. The copies
  // still refer to the first pair, which must be stopped, or two tweens would drive the same
  // badge.
  const pg::TweenHandle firstScale = c.t1, firstColour = c.t2;
  c.levelLockScaleAnim();
  EXPECT_FALSE(firstScale.isActive());
  EXPECT_FALSE(firstColour.isActive());
  EXPECT_FLOAT_EQ(badge->transform().localScale().x, 2 * rest);
  EXPECT_FLOAT_EQ(colour().a, 0);
  EXPECT_FLOAT_EQ(c.t1.duration(), 0.15f);
  EXPECT_FLOAT_EQ(c.t2.duration(), 0.3f);
  // A frame may overshoot the halfway time, so the expected values come from the elapsed time
  // actually reached. At exactly 0.075 s the scale would be 1.5 times the resting size. The
  // colour, which runs twice as long, would be a quarter through, with alpha 1 - 0.75 * 0.75 =
  // 0.4375.
  s.g.stepUntil([&] { return c.t1.elapsed() >= 0.075f; });
  const float progress = c.t1.elapsed() / 0.15f;
  EXPECT_NEAR(badge->transform().localScale().x, 2 * rest - rest * progress, 1e-3f) << "linear";
  const float colourProgress = c.t2.elapsed() / 0.3f;
  EXPECT_NEAR(colour().a, 1 - (1 - colourProgress) * (1 - colourProgress), 1e-3f) << "out-quad";
  // Longer than the 0.3 s colour tween, so both have ended and must rest exactly on their final
  // values.
  s.g.scaledSeconds(0.4);
  EXPECT_FLOAT_EQ(badge->transform().localScale().x, rest);
  EXPECT_FLOAT_EQ(colour().r, 1);
  EXPECT_FLOAT_EQ(colour().g, 0);
  EXPECT_FLOAT_EQ(colour().b, 0);
  EXPECT_FLOAT_EQ(colour().a, 1);
}

// --- closing and Start -----------------------------------------------------------------------------

void reopen(ScreenGame& s) {
  // Opening again before the close routine has finished would let the two overlap.
  s.g.scaledSeconds(0.5);  // the close routine ends
  s.openFromCustomizeButton();
}

TEST(UniformClose, TheBackKeyCommitsAnOpenBrowsedUniformAndDropsALockedOne) {
  ScreenGame s;
  auto& c = s.screen();
  auto& p = s.g.prefs();
  // Opened in the array alone, with its key still locked, so the close can be seen to judge by the
  // loaded flags.
  c.formalarLockStatusRedPivot[2] = false;
  s.openFromCustomizeButton();
  ASSERT_TRUE(s.ui.tap("redpivotTab"));
  ASSERT_TRUE(s.ui.tap("redpivotRight"));
  ASSERT_TRUE(s.ui.tap("redpivotRight"));  // open 2
  ASSERT_TRUE(s.ui.tap("redguardTab"));
  ASSERT_TRUE(s.ui.tap("redguardRight"));  // locked 1
  EXPECT_TRUE(active(s.g, "BUYCURRENTFORMredguard"));
  // One close settles two seats in opposite ways: redguard's locked uniform 1 falls back to the
  // committed 0, while redpivot's open uniform 2 is committed.
  s.ui.back();
  EXPECT_FALSE(menu(s.g).blueCostimizeEnable);
  EXPECT_EQ(p.getInt("sira_redguard"), 0);
  EXPECT_EQ(p.getInt("sira_redguard2"), 0);
  EXPECT_EQ(p.getInt("sira_redpivot"), 2);
  EXPECT_EQ(p.getInt("sira_redpivot2"), 2);
  // The screen's own field must follow the key it mirrors.
  EXPECT_EQ(c.sira_redpivot, 2);
  // The preview had been wearing the locked uniform and is dressed again; the second figure takes
  // on the newly committed one.
  EXPECT_EQ(worn(c.dummyredguard_), c.Yellow_forma1);
  EXPECT_EQ(worn(c.dummyredpivot_2), c.Green_formalar[2]);
}

TEST(UniformClose, ReopenedAfterEverySeatLeftOnALockedUniformItShowsStartAndNoBuyObject) {
  ScreenGame s;
  s.openFromCustomizeButton();
  for (int slot = 0; slot < 4; ++slot) {
    ASSERT_TRUE(s.ui.tap(std::string(kSlots[slot].name) + "Tab"));
    ASSERT_TRUE(s.ui.tap(std::string(kSlots[slot].name) + "Right"));
  }
  // The seat browsed last stands on locked uniform 1, so its buy object is up and Start is hidden.
  // Neither state may survive the close and the reopening.
  EXPECT_TRUE(active(s.g, "BUYCURRENTFORMredguard"));
  EXPECT_FALSE(active(s.g, "uniformScreen_StartButton"));
  s.ui.back();
  // With each browse key back at 0, an open uniform, the reopened screen has nothing to sell.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(s.g.prefs().getInt(kSlots[slot].browseKey), 0);
  reopen(s);
  EXPECT_FALSE(active(s.g, "BUYCURRENTFORMredguard"));
  EXPECT_TRUE(active(s.g, "uniformScreen_StartButton"));
}

TEST(UniformClose, StartWearsNoLockedUniformAnotherSeatLeftBrowsed) {
  ScreenGame s;
  auto& c = s.screen();
  auto& p = s.g.prefs();
  c.formalarLockStatusRedPivot[2] = false;
  // The name of the scene Start is expected to load, checked at the end of the test.
  p.setString("gameType", "_234Players_Map_2_Combat");
  p.setInt("customizeInputMode", 0);
  s.openFromCustomizeButton();
  p.setInt("customizeInputMode", 0);  // as in the launch flow
  ASSERT_TRUE(s.ui.tap("bluepivotRight"));  // locked 1: Start hides
  EXPECT_FALSE(active(s.g, "uniformScreen_StartButton"));
  // Another slot browsed without a tab press (the tab's close check would settle seat 1).
  c.redpivotRight();
  c.redpivotRight();  // open 2: Start shows again
  EXPECT_TRUE(active(s.g, "uniformScreen_StartButton"));
  // Start shows again because it follows the slot browsed last, even though seat 1 still stands on
  // locked uniform 1. Pressing it must therefore check the other seats too: seat 1 returns to 0
  // and redpivot commits 2.
  ASSERT_TRUE(s.ui.tap("uniformScreen_StartButton"));
  EXPECT_EQ(p.getInt("sira_bluepivot"), 0);
  EXPECT_EQ(p.getInt("sira_bluepivot2"), 0);
  EXPECT_EQ(p.getInt("sira_redpivot"), 2);
  // The scene changes during the next frame, not inside the tap.
  s.g.frames(1);
  EXPECT_EQ(s.g.scene().name(), "_234Players_Map_2_Combat");
}
