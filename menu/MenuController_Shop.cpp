// The match-settings shop and the price and level checks other screens sell through.
#include <charconv>
#include <string>

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/ProgressBar.h"

namespace game {

namespace {

// One flat price for every settings category of all three games; maps take theirs from
// tankMapGoldList.
constexpr int kCategoryPrice = 200;
// The order is fixed: category n uses entry n - 1 here and in the arrays and buttons of ShopGame.
// The words also become part of object names, so changing one breaks the lookup of sliders and
// bars.
constexpr const char* kCategoryNames[] = {"Speed", "Rotate", "Size", "ReloadTime"};
constexpr pg::Color kBandOff{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1};
// Ordered from low to high, because SetGameSettingsLabel compares the index with the band it
// lights.
constexpr const char* kBands[] = {"slowText", "normalText", "fastText"};

// A button's decimal argument; anything else reads 0, which no table row takes.
int number(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Trailing characters, an empty text and an overflow all end here, so "2x" reads 0. A negative
  // number does parse, and callers reject it with their range checks.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return n;
}

// Takes a null parent, so lookups can be nested without a test at each step.
pg::GameObject* child(pg::GameObject* o, const std::string& name) {
  auto* t = o ? o->transform().find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

// An index outside the list gives null just like an empty entry, so a scene with fewer sliders or
// locks is simply skipped.
pg::GameObject* at(const ObjectList& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

// A missing or malformed array reads as the default, four halves.
std::array<float, 4> readSeats(pg::Preferences& p, const char* key) {
  std::array<float, 4> seats{0.5f, 0.5f, 0.5f, 0.5f};
  // All or nothing: a stored array of three numbers is not partly used, and all four seats stay at
  // 0.5.
  if (auto stored = pg::decodeFloatArray(p.getString(key)); stored && stored->size() == 4)
    std::copy(stored->begin(), stored->end(), seats.begin());
  return seats;
}

}  // namespace

// One row of data per game, so the settings code is written once for tank, sumo and combat. The
// member pointers name fields of MenuController and are applied to this at the time of use.
// Categories count from 1 in the methods and from 0 in the arrays.
struct MenuController::ShopGame {
  const char* game;    // object names: "setTank1Speed"
  const char* prefix;  // keys and bars: "tankSettings_1LockStatus", "tankSpeedBar"
  int categories;
  // Preference keys, each holding the values of four seats. A game with three categories leaves
  // the last entry null, and the loops stop at categories before reaching it.
  const char* arrays[4];
  ObjectRef MenuController::* buttons[4];
  ObjectList MenuController::* locks;
  bool MenuController::* panelFlag;
  // A slider's index is firstSlider + (category - 1) * 4 + seat, with seat from 0 to 3. Sumo,
  // category 2, last seat: 16 + 4 + 3 = 23.
  int firstSlider;  // this game's first entry of settingsSliders

  std::string lockKey(int category) const {
    return std::string(prefix) + "Settings_" + std::to_string(category) + "LockStatus";
  }
  // Does no range check; category must be from 1 to the game's categories. For combat, 4 gives
  // "combatReloadTimeBar".
  std::string barName(int category) const { return std::string(prefix) + kCategoryNames[category - 1] + "Bar"; }
};

// The same idea for maps: one row for tank and one for combat, shared by markMap, selectMap and
// buyMap.
struct MenuController::MapShop {
  const char* lockPrefix;  // "tankMap_" + n + "LockStatus"
  const char* boughtKey;
  const char* choiceKey;
  ObjectList MenuController::* buttons;
  // Map 1 has no lock, so map n is found at index n - 2.
  ObjectList MenuController::* locks;  // maps 2 to 6
  bool MenuController::* panelFlag;
};

namespace {

using M = MenuController;
// settingsSliders holds tank, sumo, then combat, four seats per category.
const M::ShopGame kTank{"Tank", "tank", 4,
                        {"tankForwardSpeed", "tankRotateSpeed", "tankSize", "tankReloadTime"},
                        {&M::setTankSpeedButton, &M::setTankRotateButton, &M::setTankSizeButton, &M::setTankReloadButton},
                        &M::tankSettings_LockObjects, &M::tankMatchSettingsPanelOpenFlag, 0};
// Starts at 16 because tank uses 4 categories of 4 sliders. Its own 3 categories take 12 more,
// which is why combat starts at 28. Adding a category to one game moves the start of those after
// it.
const M::ShopGame kSumo{"Sumo", "sumo", 3,
                        {"sumoForwardSpeed", "sumoRotateSpeed", "sumoSize", nullptr},
                        {&M::setSumoSpeedButton, &M::setSumoRotateButton, &M::setSumoSizeButton, nullptr},
                        &M::sumoSettings_LockObjects, &M::sumoMatchSettingsPanelOpenFlag, 16};
const M::ShopGame kCombat{"Combat", "combat", 4,
                          {"combatForwardSpeed", "combatRotateSpeed", "combatSize", "combatReloadTime"},
                          {&M::setCombatSpeedButton, &M::setCombatRotateButton, &M::setCombatSizeButton,
                           &M::setCombatReloadButton},
                          &M::combatSettings_LockObjects, &M::combatMatchSettingsPanelOpenFlag, 28};
const M::ShopGame* const kShopGames[] = {&kTank, &kSumo, &kCombat};

// The choice key is the one updateLocalGameMapSets reads for game id 1, so both places must change
// together.
const M::MapShop kTankMaps{"tankMap_", "tankMapBoughtCount", "_1Player_Id_Map", &M::tankMapButtons,
                           &M::tankMapLockButtons, &M::tankMapSelectOpenFlag};
const M::MapShop kCombatMaps{"combatMap_", "combatMapBoughtCount", "combatGameMap", &M::combatMapButtons,
                             &M::combatMapLockButtons, &M::combatMapSelectOpenFlag};

}  // namespace

// --- price and level checks --------------------------------------------------------------------------

bool MenuController::checkPrice(int price) {
  // A negative price would pay the player for buying.
  if (price < 0) {
    pg::logLine("MenuController::checkPrice: price ", price, " refused");
    return false;
  }
  auto& p = prefs();
  const int gold = p.getInt("currentGold_");
  // Gold equal to the price is enough. A true result means the gold has already been taken: 250
  // with a price of 200 leaves 50. Callers must not charge again.
  if (gold < price) {
    inInsuffGoldPanelOpen();
    return false;
  }
  p.setInt("currentGold_", gold - price);
  ButtonBuyPlay();
  return true;
}

bool MenuController::checkLevel(int level, int price) {
  // The level comes first: a player below it is never charged, whatever the gold.
  if (prefs().getInt("sonLevelDegeri") < level) {
    levelNeededPanelOpen(level);
    return false;
  }
  return checkPrice(price);
}

// --- settings categories -----------------------------------------------------------------------------

void MenuController::SetGameSettingsLabel(pg::GameObject* slider, float value) {
  // Written as a negated range so that NaN is refused along with values below 0 and above 1.
  if (!slider || !(value >= 0.0f && value <= 1.0f)) return;
  // Below 0.4 is slow, from 0.4 up to but not including 0.6 is normal, and the rest is fast. The
  // default 0.5 is therefore normal.
  const int lit = value < 0.4f ? 0 : value < 0.6f ? 1 : 2;
  for (int b = 0; b < 3; ++b) {
    auto* label = child(slider, kBands[b]);
    if (!label) continue;
    ui::setColor(label, b == lit ? pg::Color::white() : kBandOff);
    ui::setRotationTweenEnabled(label, b == lit);
    // Switching the tween off could leave the label tilted in mid-swing, so it is set straight.
    if (b != lit) label->transform().setLocalRotation(pg::identityQuat());
  }
}

void MenuController::showSettingsCategory(const ShopGame& g, const std::string& text) {
  const int n = number(text);
  // Everything of this game is first put in its resting state: buttons small and still, sliders
  // and locks hidden. After that only the chosen category has to be switched on.
  for (int c = 1; c <= g.categories; ++c) {
    if (auto* b = (this->*g.buttons[c - 1]).get()) {
      b->transform().setLocalScale(pg::Vec3(2.75f));
      ui::setRotationTweenEnabled(b, false);
      b->transform().setLocalRotation(pg::identityQuat());
    }
    for (int seat = 0; seat < 4; ++seat)
      if (auto* o = at(settingsSliders, g.firstSlider + (c - 1) * 4 + seat)) o->setActive(false);
    if (auto* lock = at(this->*g.locks, c - 1)) lock->setActive(false);
  }
  // A number that names no category leaves the game with all its sliders hidden.
  if (n < 1 || n > g.categories) return;
  if (auto* b = (this->*g.buttons[n - 1]).get()) {
    b->transform().setLocalScale(pg::Vec3(3.0f));
    ui::setRotationTweenEnabled(b, true);
  }
  const auto seats = readSeats(prefs(), g.arrays[n - 1]);
  for (int seat = 0; seat < 4; ++seat) {
    auto* o = at(settingsSliders, g.firstSlider + (n - 1) * 4 + seat);
    if (!o) continue;
    o->setActive(true);
    auto* bar = child(o, g.barName(n));
    ui::setSliderValue(bar, seats[seat]);
    // An unchanged value notifies nobody, and a closed panel's listener stops early.
    SetGameSettingsLabel(bar, seats[seat]);
  }
  // A lock status of 1 means locked. Only the lock of the category on show can appear, since the
  // loop above hid the others.
  if (prefs().getInt(g.lockKey(n)) == 1)
    if (auto* lock = at(this->*g.locks, n - 1)) lock->setActive(true);
}

void MenuController::UpdateTankMatchSettings(const std::string& n) { showSettingsCategory(kTank, n); }
void MenuController::UpdateCombatMatchSettings(const std::string& n) { showSettingsCategory(kCombat, n); }
void MenuController::UpdateSumoMatchSettings(const std::string& n) { showSettingsCategory(kSumo, n); }

void MenuController::saveSlider(const ShopGame& g, int category, pg::GameObject* slider, float v) {
  // Slider changes count only while this game's panel is open. Values set from code beforehand are
  // not written back and make no click sound.
  if (!(this->*g.panelFlag)) return;
  auto* parent = slider ? slider->parent() : nullptr;
  for (int seat = 1; parent && seat <= 4; ++seat) {
    // The seat is read from the name of the slider's parent: "setTank3Rotate" matches seat 3 and
    // changes seats[2]. With no match nothing is stored, though the label and the click still
    // follow.
    if (parent->name != std::string("set") + g.game + std::to_string(seat) + kCategoryNames[category - 1]) continue;
    // The whole array is read again before one entry changes, so the values of the other three
    // seats survive.
    auto seats = readSeats(prefs(), g.arrays[category - 1]);
    seats[seat - 1] = v;
    prefs().setString(g.arrays[category - 1], pg::encodeFloatArray(seats));
  }
  SetGameSettingsLabel(slider, v);
  ButtonClickPlay();
}

// The number passed by these wrappers is the category: 1 speed, 2 rotate, 3 size, 4 reload time.
// It must match the slider, because it selects both the expected parent name and the array
// written.
void MenuController::setSaveTankSpeed(pg::GameObject* s, float v) { saveSlider(kTank, 1, s, v); }
void MenuController::setSaveTankRotate(pg::GameObject* s, float v) { saveSlider(kTank, 2, s, v); }
void MenuController::setSaveTankSize(pg::GameObject* s, float v) { saveSlider(kTank, 3, s, v); }
void MenuController::setSaveTankReloadTime(pg::GameObject* s, float v) { saveSlider(kTank, 4, s, v); }
void MenuController::setSaveCombatSpeed(pg::GameObject* s, float v) { saveSlider(kCombat, 1, s, v); }
void MenuController::setSaveCombatRotate(pg::GameObject* s, float v) { saveSlider(kCombat, 2, s, v); }
void MenuController::setSaveCombatSize(pg::GameObject* s, float v) { saveSlider(kCombat, 3, s, v); }
void MenuController::setSaveCombatReloadTime(pg::GameObject* s, float v) { saveSlider(kCombat, 4, s, v); }
void MenuController::setSaveSumoSpeed(pg::GameObject* s, float v) { saveSlider(kSumo, 1, s, v); }
void MenuController::setSaveSumoRotate(pg::GameObject* s, float v) { saveSlider(kSumo, 2, s, v); }
void MenuController::setSaveSumoSize(pg::GameObject* s, float v) { saveSlider(kSumo, 3, s, v); }

void MenuController::buySettings(const ShopGame& g, const std::string& text) {
  if (!(this->*g.panelFlag)) return;
  const int n = number(text);
  if (n < 1 || n > g.categories) {
    pg::logLine("MenuController: no ", g.prefix, " settings category \"", text, "\" to buy");
    return;
  }
  auto& p = prefs();
  // Checked before anything is written, so a refused purchase leaves both the lock and the gold as
  // they were.
  if (p.getInt("currentGold_") < kCategoryPrice) {
    inGoldPanelOpen();
    if (&g == &kSumo) pg::logLine("ye2");
    return;
  }
  // 0 opens the category. Both showSettingsCategory and showShopAtStart show a lock only for the
  // value 1.
  p.setInt(g.lockKey(n), 0);
  if (auto* lock = at(this->*g.locks, n - 1)) lock->setActive(false);
  p.setInt("currentGold_", p.getInt("currentGold_") - kCategoryPrice);
  ButtonBuyPlay();
}

void MenuController::buyTankGameSettings(const std::string& n) { buySettings(kTank, n); }
void MenuController::buyCombatGameSettings(const std::string& n) { buySettings(kCombat, n); }
void MenuController::buySumoGameSettings(const std::string& n) { buySettings(kSumo, n); }

void MenuController::resetTankGameSettings() {
  const float halves[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // The stored arrays are overwritten first and then read back for the bars, so the screen shows
  // what was saved. Locks are not touched.
  for (int c = 1; c <= kTank.categories; ++c) prefs().setString(kTank.arrays[c - 1], pg::encodeFloatArray(halves));
  for (int c = 1; c <= kTank.categories; ++c) {
    const auto seats = readSeats(prefs(), kTank.arrays[c - 1]);
    for (int seat = 0; seat < 4; ++seat) {
      auto* bar = child(at(settingsSliders, kTank.firstSlider + (c - 1) * 4 + seat), kTank.barName(c));
      ui::setSliderValue(bar, seats[seat]);
      // The text is written directly to match the 0.5 just stored.
      ui::setText(child(bar, "Label"), "50%");
    }
  }
}

// --- maps ----------------------------------------------------------------------------------------------

void MenuController::markMap(const MapShop& shop, const std::string& text) {
  const int n = number(text);
  const ObjectList& buttons = this->*shop.buttons;
  // Every button is returned to its resting look before one is marked, so two maps never look
  // chosen together.
  for (const auto& ref : buttons) {
    auto* b = ref.get();
    if (!b) continue;
    b->transform().setLocalScale(pg::Vec3(3.0f));
    ui::setRotationTweenEnabled(b, false);
    b->transform().setLocalRotation(pg::identityQuat());
    if (auto* mark = child(b, "selectedSprite"))
      mark->transform().setLocalPosition(mark->transform().localPosition() + pg::Vec3(5000.0f));
  }
  // A number that names no button gives null here, and the panel is left with nothing marked.
  auto* chosen = at(buttons, n - 1);
  if (!chosen) return;
  chosen->transform().setLocalScale(pg::Vec3(3.18f));
  ui::setRotationTweenEnabled(chosen, true);
  if (auto* mark = child(chosen, "selectedSprite")) mark->transform().setLocalPosition({42.3f, -20.0f, -58.0f});
}

void MenuController::UpdateTankMapPanel(const std::string& n) { markMap(kTankMaps, n); }
void MenuController::UpdateCombatMapPanel(const std::string& n) { markMap(kCombatMaps, n); }

void MenuController::selectMap(const MapShop& shop, const std::string& text) {
  const int n = number(text);
  // A map that does not exist must not become the stored choice.
  if (n < 1 || n > 6) {
    pg::logLine("MenuController: no map \"", text, "\" to choose");
    return;
  }
  // Rebuilt from the number, so "03" is stored as "3". The gameMap member is shared by the tank
  // and combat choices and holds the latest one.
  gameMap = std::to_string(n);
  prefs().setString(shop.choiceKey, gameMap);
  markMap(shop, prefs().getString(shop.choiceKey));
}
void MenuController::SelectTankMap(const std::string& n) { selectMap(kTankMaps, n); }
void MenuController::SelectCombatMap(const std::string& n) { selectMap(kCombatMaps, n); }

void MenuController::buyMap(const MapShop& shop, const std::string& text) {
  if (!(this->*shop.panelFlag)) return;
  const int n = number(text);
  // Map 1 is not for sale, and a map beyond the end of the price list is refused before the list
  // is indexed.
  if (n < 2 || n > 6 || n > static_cast<int>(tankMapGoldList.size())) {
    pg::logLine("MenuController: map \"", text, "\" has no price; not sold");
    return;
  }
  // Prices are indexed by n - 1 but locks by n - 2. Map 2 costs tankMapGoldList[1] and opens lock
  // 0. Combat maps use this list too.
  const int price = tankMapGoldList[n - 1];
  auto& p = prefs();
  if (p.getInt("currentGold_") < price) {
    inGoldPanelOpen();
    pg::logLine("ye2");
    return;
  }
  // Counts purchases for this game's maps; which maps are open is held by the separate lock keys.
  p.setInt(shop.boughtKey, p.getInt(shop.boughtKey) + 1);
  // Only the map bought opens.
  p.setInt(std::string(shop.lockPrefix) + std::to_string(n) + "LockStatus", 0);
  if (auto* lock = at(this->*shop.locks, n - 2)) lock->setActive(false);
  p.setInt("currentGold_", p.getInt("currentGold_") - price);
  ButtonBuyPlay();
}

void MenuController::buyTankGameMaps(const std::string& n) { buyMap(kTankMaps, n); }
void MenuController::buyCombatGameMaps(const std::string& n) { buyMap(kCombatMaps, n); }

// --- the menu start ------------------------------------------------------------------------------------

void MenuController::showShopAtStart() {
  // Every slider takes its stored value first, so hidden categories are labelled by what they hold.
  for (const ShopGame* g : kShopGames)
    for (int c = 1; c <= g->categories; ++c) {
      // Missing or damaged settings come back as halves, so each bar still gets a usable value.
      const auto seats = readSeats(prefs(), g->arrays[c - 1]);
      for (int seat = 0; seat < 4; ++seat) {
        auto* bar = child(at(settingsSliders, g->firstSlider + (c - 1) * 4 + seat), g->barName(c));
        auto* slider = bar ? bar->getComponent<pg::ProgressBar>() : nullptr;
        if (!slider) continue;
        slider->setValue(seats[seat], false);
        // The label takes the value the bar holds after the set, not the stored number.
        SetGameSettingsLabel(bar, slider->value());
      }
    }
  // Category 1 of each game becomes the visible one. This has to follow the loop above, which
  // fills all categories without showing or hiding them.
  UpdateTankMatchSettings("1");
  UpdateSumoMatchSettings("1");
  UpdateCombatMatchSettings("1");
  auto& p = prefs();
  for (const MapShop* shop : {&kTankMaps, &kCombatMaps})
    for (int n = 2; n <= 6; ++n)
      if (p.getInt(std::string(shop->lockPrefix) + std::to_string(n) + "LockStatus") != 1)
        if (auto* lock = at(this->*shop->locks, n - 2)) lock->setActive(false);
  // This pass only hides. A lock whose status is 1 keeps the state it has, so the locks hidden by
  // the category calls above do not come back.
  for (const ShopGame* g : kShopGames)
    for (int c = 1; c <= g->categories; ++c)
      if (p.getInt(g->lockKey(c)) != 1)
        if (auto* lock = at(this->*g->locks, c - 1)) lock->setActive(false);
}

}  // namespace game
