/*
 * Exercises the menu's shop for match settings and maps: buying locks with gold, moving the seat
 * sliders, and choosing a map. The tests act through taps or direct controller calls and then
 * compare the stored preferences with what the menu's objects show. Gold, lock states and slider
 * values live in the preferences, which outlast a menu reload or a restart, whereas pointers into
 * the menu do not. A panel has to be opened before its purchases and slider changes count.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Preferences.h"
#include "platform/ui/ProgressBar.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/UiDriver.h"

using namespace menu_test;
using testing_support::TestGame;

namespace {

// A game with the menu already loaded, built anew for each case so that gold and locks do not
// carry over. The member order matters: ui is built from g and so must be declared after it.
struct Shop {
  TestGame g;
  game::MenuController* m = nullptr;
  testing_support::UiDriver ui{g};

  Shop() {
    skipFirstUse(g);
    m = &loadMenu(g);
  }
  pg::GameObject* obj(const std::string& name) { return g.scene().findIncludingInactive(name); }
  // Looks up the named bar below a named parent, which may be inactive. Either one missing gives
  // null, so a caller can assert on the result before using it.
  pg::GameObject* bar(const std::string& parent, const std::string& bar) {
    auto* p = obj(parent);
    auto* t = p ? p->transform().find(bar) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  void moveSlider(pg::GameObject* b, float v) { b->getComponent<pg::ProgressBar>()->setValue(v); }
  std::string stored(std::array<float, 4> seats) { return pg::encodeFloatArray(seats); }
  // A band counts as lit when its widget is exactly white. A missing band also reads as unlit, so
  // a false result alone does not prove that the band exists.
  bool lit(pg::GameObject* slider, const char* band) {
    auto* t = slider->transform().find(band);
    return t && t->gameObject().getComponent<pg::Widget>()->color == pg::Color::white();
  }
  int buySounds() { return pg::AudioSystem::of(g.engine()).recorder()->count(m->buttonBuySound); }
};

}  // namespace

TEST(MatchSettingsShop, ACategoryCostsTwoHundredAndShortGoldBuysNothing) {
  // Holds the opening method as a member pointer, so one test body can run the same purchase for
  // tank, sumo and combat.
  struct Case {
    void (game::MenuController::*open)();
    const char* lock;
    const char* key;
  };
  const Case cases[] = {
      {&game::MenuController::TankMatchSettingsPanelOpen, "tankSettings_1Lock", "tankSettings_1LockStatus"},
      {&game::MenuController::SumoMatchSettingsPanelOpen, "sumoSettings_1Lock", "sumoSettings_1LockStatus"},
      {&game::MenuController::CombatMatchSettingsPanelOpen, "combatSettings_1Lock", "combatSettings_1LockStatus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Shop s;
    auto& p = s.g.prefs();
    (s.m->*c.open)();
    s.g.scaledSeconds(0.35);
    ASSERT_TRUE(active(s.g, c.lock));  // category 1 shows, still locked

    // One gold short of the price: the tap must leave gold and lock alone and open the gold panel,
    // which is closed again before the next try. With exactly 200 the purchase goes through and
    // leaves 0, so a balance equal to the price is enough.
    p.setInt("currentGold_", 199);
    ASSERT_TRUE(s.ui.tap(c.lock));
    EXPECT_EQ(p.getInt("currentGold_"), 199);
    EXPECT_EQ(p.getInt(c.key), 1);
    EXPECT_TRUE(s.m->inClickGoldOpenFlag);
    s.m->inGoldPanelClose();
    s.g.scaledSeconds(0.35);

    p.setInt("currentGold_", 200);
    ASSERT_TRUE(s.ui.tap(c.lock));
    EXPECT_EQ(p.getInt("currentGold_"), 0);
    EXPECT_EQ(p.getInt(c.key), 0);
    EXPECT_FALSE(active(s.g, c.lock));
    EXPECT_GT(s.buySounds(), 0);
  }
}

// Calls the controller directly, so the refusal must come from the methods themselves and not from
// an unreachable button. The 1000 gold would cover both the 200 for the category and the 10 for
// map 2, which leaves the closed panel as the reason nothing changes.
TEST(MatchSettingsShop, NothingIsBoughtOrStoredWithThePanelClosed) {
  Shop s;
  auto& p = s.g.prefs();
  p.setInt("currentGold_", 1000);
  const std::string before = p.getString("tankForwardSpeed");
  s.m->buyTankGameSettings("1");
  s.m->setSaveTankSpeed(s.bar("setTank1Speed", "tankSpeedBar"), 0.9f);
  s.m->tankMapGoldList = {0, 10, 10, 10, 10, 10};
  s.m->buyTankGameMaps("2");
  EXPECT_EQ(p.getInt("currentGold_"), 1000);
  EXPECT_EQ(p.getInt("tankSettings_1LockStatus"), 1);
  EXPECT_EQ(p.getInt("tankMap_2LockStatus"), 1);
  EXPECT_EQ(p.getString("tankForwardSpeed"), before);
}

TEST(MatchSettingsShop, ASeatSliderStoresItsOwnElementAndLightsItsBand) {
  Shop s;
  auto& p = s.g.prefs();
  EXPECT_EQ(p.getString("tankForwardSpeed"), "AAAAAD8AAAA/AAAAPwAAAD8=");
  s.m->TankMatchSettingsPanelOpen();
  s.g.frames(1);
  auto* seat3 = s.bar("setTank3Speed", "tankSpeedBar");
  ASSERT_NE(seat3, nullptr);
  // Seat 3 is element 2 of the stored array. The whole array is written back as one string, so the
  // comparison also shows that the other three seats keep 0.5.
  s.moveSlider(seat3, 0.8f);
  EXPECT_EQ(p.getString("tankForwardSpeed"), s.stored({0.5f, 0.5f, 0.8f, 0.5f}));

  struct Band {
    float v;
    const char* lit;
  };
  // The values sit on the band edges: 0.39 is still slow, 0.4 is already normal and 0.6 is already
  // fast, so a band includes its lower bound. The inner loop also requires the other two bands to
  // be dark.
  for (Band b : {Band{0.39f, "slowText"}, Band{0.4f, "normalText"}, Band{0.6f, "fastText"}, Band{1.0f, "fastText"}}) {
    SCOPED_TRACE(b.v);
    s.moveSlider(seat3, b.v);
    for (const char* band : {"slowText", "normalText", "fastText"})
      EXPECT_EQ(s.lit(seat3, band), std::string(band) == b.lit) << band;
  }

  // The band loop left this slider at 1.0, so 0.8 is stored again to have a distinct value to find
  // after the restart.
  s.moveSlider(seat3, 0.8f);
  s.g.restart();
  // The controller and seat3 pointers belong to the menu from before the restart, so both are
  // fetched again from the newly loaded one.
  s.m = &loadMenu(s.g);
  s.m->TankMatchSettingsPanelOpen();
  s.g.frames(1);
  seat3 = s.bar("setTank3Speed", "tankSpeedBar");
  EXPECT_FLOAT_EQ(seat3->getComponent<pg::ProgressBar>()->value(), 0.8f);
  EXPECT_FLOAT_EQ(s.bar("setTank2Speed", "tankSpeedBar")->getComponent<pg::ProgressBar>()->value(), 0.5f);
  EXPECT_TRUE(s.lit(seat3, "fastText"));

  // Reset: every tank array back to halves, every percentage "50%".
  s.g.scaledSeconds(0.35);
  testing_support::UiDriver ui(s.g);  // the restart made a new engine
  ASSERT_TRUE(ui.tap("tankSettingsResetButton"));
  for (const char* key : {"tankForwardSpeed", "tankRotateSpeed", "tankSize", "tankReloadTime"})
    EXPECT_EQ(s.g.prefs().getString(key), "AAAAAD8AAAA/AAAAPwAAAD8=") << key;  // a new store since the restart
  EXPECT_FLOAT_EQ(seat3->getComponent<pg::ProgressBar>()->value(), 0.5f);
  EXPECT_EQ(labelText(s.g, "setTank3Speed/tankSpeedBar/Label"), "50%");
}

TEST(MatchSettingsShop, AMalformedArrayReadsAsHalves) {
  Shop s;
  auto& p = s.g.prefs();
  // Text that cannot be decoded must give 0.5 for a seat instead of failing. The next slider move
  // then replaces the broken string with a full array, in which only seat 2 differs.
  p.setString("combatSize", "not base64!");
  s.m->CombatMatchSettingsPanelOpen();
  s.m->UpdateCombatMatchSettings("3");
  s.g.frames(1);
  auto* seat2 = s.bar("setCombat2Size", "combatSizeBar");
  EXPECT_FLOAT_EQ(seat2->getComponent<pg::ProgressBar>()->value(), 0.5f);
  EXPECT_TRUE(active(s.g, "setCombat2Size"));
  EXPECT_FALSE(active(s.g, "setCombat2Speed"));  // only the chosen category shows
  s.moveSlider(seat2, 0.7f);
  EXPECT_EQ(p.getString("combatSize"), s.stored({0.5f, 0.7f, 0.5f, 0.5f}));

  // An array of another length is not four seats either.
  p.setString("combatRotateSpeed", pg::encodeFloatArray(std::array<float, 5>{0.1f, 0.1f, 0.1f, 0.1f, 0.1f}));
  s.m->UpdateCombatMatchSettings("2");
  EXPECT_FLOAT_EQ(s.bar("setCombat4Rotate", "combatRotateBar")->getComponent<pg::ProgressBar>()->value(), 0.5f);
}

TEST(MatchSettingsShop, AMapBoughtOpensOnlyItselfAtItsListPrice) {
  struct Case {
    void (game::MenuController::*open)();
    const char* prefix;
    const char* objects;
    const char* count;
  };
  const Case cases[] = {
      {&game::MenuController::tankMapPanelOpen, "tankMap_", "tankMap", "tankMapBoughtCount"},
      {&game::MenuController::combatMapPanelOpen, "combatMap_", "combatMap", "combatMapBoughtCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    Shop s;
    auto& p = s.g.prefs();
    // The price of map n stands at index n - 1, so map 4 costs 300: 299 gold is refused, and 1000
    // leaves 700. The combat maps are priced from this same list, which is why it is set for both
    // cases.
    s.m->tankMapGoldList = {0, 100, 200, 300, 400, 500};
    auto lockKey = [&](int n) { return std::string(c.prefix) + std::to_string(n) + "LockStatus"; };
    (s.m->*c.open)();
    s.g.scaledSeconds(0.35);
    const std::string lock4 = std::string(c.objects) + "Lock_4";

    p.setInt("currentGold_", 299);
    ASSERT_TRUE(s.ui.tap(lock4));
    EXPECT_EQ(p.getInt(lockKey(4)), 1);
    EXPECT_EQ(p.getInt("currentGold_"), 299);
    EXPECT_TRUE(s.m->inClickGoldOpenFlag);
    s.m->inGoldPanelClose();
    s.g.scaledSeconds(0.35);

    p.setInt("currentGold_", 1000);
    ASSERT_TRUE(s.ui.tap(lock4));
    EXPECT_EQ(p.getInt("currentGold_"), 700);
    EXPECT_EQ(p.getInt(c.count), 1);
    // The count starts at 2 because map 1 has no lock. The key and the lock object are both
    // checked, so a purchase that opened a neighbour or left the screen stale would show.
    for (int n = 2; n <= 6; ++n) {
      EXPECT_EQ(p.getInt(lockKey(n)), n == 4 ? 0 : 1) << n;
      EXPECT_EQ(active(s.g, std::string(c.objects) + "Lock_" + std::to_string(n)), n != 4) << n;
    }
  }
}

TEST(MatchSettingsShop, AMapWithoutAPriceIsNotSold) {
  Shop s;
  auto& p = s.g.prefs();
  s.m->tankMapGoldList = {0, 100, 200};
  s.m->tankMapPanelOpen();
  p.setInt("currentGold_", 1000);
  // With three prices in the list, "4" needs index 3, which is past the end. "1" is the map
  // without a lock, "x" is not a number, and "7" lies beyond the six maps. None of them may cost
  // gold or raise the bought count.
  for (const char* n : {"4", "1", "x", "7"}) s.m->buyTankGameMaps(n);
  EXPECT_EQ(p.getInt("currentGold_"), 1000);
  EXPECT_EQ(p.getInt("tankMapBoughtCount"), 0);
  EXPECT_EQ(p.getInt("tankMap_4LockStatus"), 1);
}

TEST(MatchSettingsShop, ChoosingAMapStoresAndMarksIt) {
  Shop s;
  s.m->tankMapPanelOpen();
  s.g.scaledSeconds(0.35);
  ASSERT_TRUE(s.ui.tap("tankMapButton_1"));
  s.m->SelectTankMap("3");  // map 3 is still locked: choosing does not ask
  // Bad names must be ignored: "3" has to remain both in the preferences and in gameMap after
  // them.
  for (const char* bad : {"x", "0", "7"}) s.m->SelectTankMap(bad);
  EXPECT_EQ(s.g.prefs().getString("_1Player_Id_Map"), "3");
  EXPECT_EQ(s.m->gameMap, "3");
  auto* chosen = s.obj("tankMapButton_3");
  EXPECT_FLOAT_EQ(chosen->transform().localScale().x, 3.18f);
  EXPECT_FLOAT_EQ(s.obj("tankMapButton_1")->transform().localScale().x, 3.0f);
  // Each map button has a selectedSprite of its own. The chosen button's mark is placed on it,
  // while the other's sits far off to the side, so the position tells which map is marked.
  const pg::Vec3 mark = chosen->transform().find("selectedSprite")->localPosition();
  EXPECT_FLOAT_EQ(mark.x, 42.3f);
  EXPECT_FLOAT_EQ(mark.y, -20.0f);
  EXPECT_GT(s.obj("tankMapButton_1")->transform().find("selectedSprite")->localPosition().x, 1000.0f);

  ASSERT_TRUE(s.ui.tap("combatMapButton_2") == false);  // the combat panel is closed
  // Unlike buying, choosing does not require an open panel: the direct call stores the map
  // although the tap just before could not reach its button.
  s.m->SelectCombatMap("2");
  EXPECT_EQ(s.g.prefs().getString("combatGameMap"), "2");
}

TEST(MatchSettingsShop, TheMenuStartLabelsSlidersAndHidesBoughtLocks) {
  TestGame g;
  skipFirstUse(g);
  loadMenu(g);
  // These edits go between two menu loads. The first load gets the first-run defaults out of the
  // way, and the start of the second has to pick up the edited values.
  g.prefs().setString("sumoRotateSpeed", pg::encodeFloatArray(std::array<float, 4>{0.2f, 0.5f, 0.5f, 0.9f}));
  g.prefs().setInt("combatMap_5LockStatus", 0);
  g.prefs().setInt("sumoSettings_1LockStatus", 0);
  auto& m = loadMenu(g);
  auto bandOf = [&](const char* parent, const char* band) {
    auto* b = g.scene().findIncludingInactive(parent)->transform().find(std::string("sumoRotateBar/") + band);
    return b->gameObject().getComponent<pg::Widget>()->color == pg::Color::white();
  };
  // Seat 1 at 0.2 is below 0.4 and so slow; seat 4 at 0.9 is above 0.6 and so fast. Both are read
  // before the sumo panel is opened, so the colouring must come from the menu's start.
  EXPECT_TRUE(bandOf("setSumo1Rotate", "slowText"));
  EXPECT_TRUE(bandOf("setSumo4Rotate", "fastText"));
  EXPECT_FALSE(bandOf("setSumo4Rotate", "slowText"));
  EXPECT_FALSE(g.scene().findIncludingInactive("combatMapLock_5")->activeSelf());
  EXPECT_TRUE(g.scene().findIncludingInactive("combatMapLock_4")->activeSelf());
  m.SumoMatchSettingsPanelOpen();
  g.frames(1);
  EXPECT_TRUE(active(g, "setSumo1Speed"));
  EXPECT_FALSE(active(g, "sumoSettings_1Lock"));
  // Locks are kept per category: category 1 was stored as bought, yet category 2 still shows its
  // own lock.
  m.UpdateSumoMatchSettings("2");
  EXPECT_TRUE(active(g, "sumoSettings_2Lock"));
}

TEST(MatchSettingsShop, TheMenuSceneHoldsEveryShopObject) {
  Shop s;
  auto& m = *s.m;
  // Four seats for each of eleven settings: four for tank, three for sumo and four for combat,
  // which makes 44.
  ASSERT_EQ(m.settingsSliders.size(), 44u);
  for (const auto& o : m.settingsSliders) {
    ASSERT_TRUE(o) << "a slider object is missing";
    pg::GameObject* bar = nullptr;
    int found = 0;
    for (auto* c : o->transform().children())
      if (c->gameObject().getComponent<pg::ProgressBar>()) bar = &c->gameObject(), ++found;
    // A slider object must have exactly one child with a ProgressBar. With two, the loop would
    // keep the last one and the band checks below would look at only that bar.
    ASSERT_EQ(found, 1) << o->name;
    for (const char* name : {"slowText", "normalText", "fastText", "Label"})
      EXPECT_NE(bar->transform().find(name), nullptr) << o->name << "/" << name;
  }
  for (auto* b : {&m.setTankSpeedButton, &m.setTankRotateButton, &m.setTankSizeButton, &m.setTankReloadButton,
                  &m.setSumoSpeedButton, &m.setSumoRotateButton, &m.setSumoSizeButton, &m.setCombatSpeedButton,
                  &m.setCombatRotateButton, &m.setCombatSizeButton, &m.setCombatReloadButton})
    EXPECT_TRUE(*b);
  EXPECT_EQ(m.tankSettings_LockObjects.size(), 4u);
  EXPECT_EQ(m.combatSettings_LockObjects.size(), 4u);
  EXPECT_EQ(m.sumoSettings_LockObjects.size(), 3u);
  // One lock fewer than the six map buttons, since the first map is free from the start.
  EXPECT_EQ(m.tankMapLockButtons.size(), 5u);
  EXPECT_EQ(m.combatMapLockButtons.size(), 5u);
  for (const auto* list : {&m.tankMapButtons, &m.combatMapButtons}) {
    ASSERT_EQ(list->size(), 6u);
    for (const auto& b : *list) EXPECT_NE(b->transform().find("selectedSprite"), nullptr);
  }
  EXPECT_EQ(m.levelExpandedObjs.size(), 5u);
  for (const char* name : {"clickGoldPanel", "clickXpPanel", "levelExpandedPanel", "clickInsuffGoldPanel"})
    EXPECT_NE(s.obj(name), nullptr) << name;
}
