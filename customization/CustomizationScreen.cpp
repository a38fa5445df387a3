/*
 * Runs a four-slot item screen whose state lives mainly in preferences. Each slot has a committed
 * index and a browse index: the arrows move the browse index, while a purchase, a slot tab or a
 * close settles it into the committed one, and the refreshes draw from the stored keys. The
 * working methods take a slot number from 0 to 3 and reach its scene objects through one table of
 * member pointers, so the four sets of named handlers share their bodies. Lock flags exist both as
 * keys and as in-memory lists, and setet has to load the lists before the first refresh.
 */
#include "customization/CustomizationScreen.h"

#include <string>

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

using S = CustomizationScreen;

// Both ends are checked, so an odd index gives the fallback instead of reading outside the list:
// with three entries, -1 and 3 both return it.
template <class T>
T entryOr(const std::vector<T>& list, int i, T fallback) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}

// Callers can pass the result straight to setActive, which ignores null, so a scene with fewer
// objects than seats needs no check at the call.
pg::GameObject* at(const S::ObjectList& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }

void setActive(pg::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

constexpr pg::Color kTabGrey = pg::Color::rgb255(72, 72, 72);
constexpr pg::Color kTabLit = pg::Color::rgb255(47, 231, 0);
// Each word becomes part of a scene object's name, so it has to match the scene, and kLitTypeTab
// refers to these positions.
constexpr const char* kTypeTabs[4] = {"Forms", "Hats", "Shoes", "Gloves"};
// The tab each "customizationType" lights; the third type shows the hat screen, so it lights Hats.
constexpr int kLitTypeTab[4] = {0, 1, 1, 3};

}  // namespace

// Rows stand in slot-number order. They hold member pointers instead of objects, so one static
// table serves every instance. The two strings end up inside preference keys, and changing their
// spelling would cut the link to values already saved.
const std::array<S::SlotObjects, 4>& CustomizationScreen::slotObjects() {
  static const std::array<SlotObjects, 4> table{{
      {"bluepivot", "BluePivot", &S::dummybluepivot, &S::bluepivotTab, &S::bluepivotChangeArrows,
       &S::bluepivot_Counterform, &S::BUYCURRENTFORMbluepivot, &S::priceBUYCURRENTFORMbluepivot},
      {"blueguard", "BlueGuard", &S::dummyblueguard, &S::blueguardTab, &S::blueguardChangeArrows,
       &S::blueguard_Counterform, &S::BUYCURRENTFORMblueguard, &S::priceBUYCURRENTFORMblueguard},
      {"redpivot", "RedPivot", &S::dummyredpivot, &S::redpivotTab, &S::redpivotChangeArrows,
       &S::redpivot_Counterform, &S::BUYCURRENTFORMredpivot, &S::priceBUYCURRENTFORMredpivot},
      {"redguard", "RedGuard", &S::dummyredguard, &S::redguardTab, &S::redguardChangeArrows,
       &S::redguard_Counterform, &S::BUYCURRENTFORMredguard, &S::priceBUYCURRENTFORMredguard},
  }};
  return table;
}

// Binds strings to members, so that start can run "setet" and BlueCustomPanelOut can run
// "panelDeaktif" by name. Renaming a string here means changing the places that start it.
const pg::RoutineTable* CustomizationScreen::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("setet", &S::setet),
      pg::entry("openCustomize", &S::openCustomize),
      pg::entry("checkCustTypeButtons", &S::checkCustTypeButtons),
      pg::entry("bluepivot", &S::bluepivot),
      pg::entry("blueguard", &S::blueguard),
      pg::entry("redpivot", &S::redpivot),
      pg::entry("redguard", &S::redguard),
      pg::entry("formakontrol", &S::formakontrol),
      pg::entry("closeCustomize", &S::closeCustomize),
      pg::entry("closeCustomizeStartGame", &S::closeCustomizeStartGame),
      pg::entry("successcloseCustomize", &S::successcloseCustomize),
      pg::entry("closeCustomizenum", &S::closeCustomizenum),
      pg::entry("successCloseCustomizenum", &S::successCloseCustomizenum),
      pg::entry("panelDeaktif", &S::panelDeaktif),
      pg::entry("BlueCustomPanelIn", &S::BlueCustomPanelIn),
      pg::entry("BlueCustomPanelOut", &S::BlueCustomPanelOut),
      pg::entry("RedCustomPanelIn", &S::RedCustomPanelIn),
      pg::entry("RedCustomPanelOut", &S::RedCustomPanelOut),
      pg::entry("externalLockerControl", &S::externalLockerControl),
      pg::entry("bluepivotStart", &S::bluepivotStart),
      pg::entry("blueguardStart", &S::blueguardStart),
      pg::entry("redpivotStart", &S::redpivotStart),
      pg::entry("redguardStart", &S::redguardStart),
      pg::entry("bluepivotRight", &S::bluepivotRight),
      pg::entry("blueguardRight", &S::blueguardRight),
      pg::entry("redpivotRight", &S::redpivotRight),
      pg::entry("redguardRight", &S::redguardRight),
      pg::entry("bluepivotLeft", &S::bluepivotLeft),
      pg::entry("blueguardLeft", &S::blueguardLeft),
      pg::entry("redpivotLeft", &S::redpivotLeft),
      pg::entry("redguardLeft", &S::redguardLeft),
      pg::entry("sirabluepivot", &S::sirabluepivot),
      pg::entry("sirablueguard", &S::sirablueguard),
      pg::entry("siraredpivot", &S::siraredpivot),
      pg::entry("siraredguard", &S::siraredguard),
      pg::entry("sirabluepivot2", &S::sirabluepivot2),
      pg::entry("sirablueguard2", &S::sirablueguard2),
      pg::entry("siraredpivot2", &S::siraredpivot2),
      pg::entry("siraredguard2", &S::siraredguard2),
      pg::entry("BuyFormbluepivot", &S::BuyFormbluepivot),
      pg::entry("BuyFormblueguard", &S::BuyFormblueguard),
      pg::entry("BuyFormredpivot", &S::BuyFormredpivot),
      pg::entry("BuyFormredguard", &S::BuyFormredguard),
      pg::entry("bluepivot_StatusBuy", &S::bluepivot_StatusBuy),
      pg::entry("blueguard_StatusBuy", &S::blueguard_StatusBuy),
      pg::entry("redpivot_StatusBuy", &S::redpivot_StatusBuy),
      pg::entry("redguard_StatusBuy", &S::redguard_StatusBuy),
      pg::entry("levelLockScaleAnim", &S::levelLockScaleAnim),
  };
  return &table;
}

// --- creation and start --------------------------------------------------------------

void CustomizationScreen::awake() { m = gameObject().getComponent<MenuController>(); }

void CustomizationScreen::start() {
  // Its body runs within this call, so the flags are loaded before the refreshes.
  if (table().seedFlag) startCoroutine("setet");
  readCommittedAndRefreshAll();
}

// A zero seed flag marks the first run: item 0 of each slot is then written as open and items 1 to
// lockRange - 1 as locked. Later runs only read the lock keys.
pg::Routine CustomizationScreen::setet() {
  auto& p = prefs();
  const ScreenTable& t = table();
  // openCustomize reads this key to choose its first tab, so the next opening begins with slot 0.
  p.setInt("sira_customizePanel", 0);
  const bool seeding = p.getInt(t.seedFlag) == 0;
  if (seeding) {
    // The flag last: a seeding that stops short is repeated in full.
    for (int slot = 0; slot < 4; ++slot)
      for (int i = 0; i < t.lockRange; ++i) {
        const std::string key = lockKeyOf(slot, i);
        // A stored 0 means the item is already open and must stay so. The hasKey test is needed
        // because a missing key also reads as 0, and without it no new key would be seeded as
        // locked.
        if (t.seedKeepsOpen && p.hasKey(key) && p.getInt(key) == 0) continue;
        p.setInt(key, i == 0 ? 0 : 1);
      }
    p.setInt(t.seedFlag, 1);
  }
  // A seeding that kept bought items loads them too; otherwise the first run keeps the scene's flags.
  if (!seeding || t.seedKeepsOpen) {
    for (int slot = 0; slot < 4; ++slot) {
      auto* locks = lockFlags(slot);
      // The flag list may be shorter than lockRange, or null for a slot, so both limits apply.
      for (int i = 0; locks && i < t.lockRange && static_cast<size_t>(i) < locks->size(); ++i)
        (*locks)[static_cast<size_t>(i)] = p.getInt(lockKeyOf(slot, i)) != 0;
    }
  }
  // The one suspension point stands after all the work, so the function is a coroutine without the
  // flags arriving a frame late.
  co_await pg::nextFrame();
}

// --- keys and lookups -------------------------------------------------------------------------

std::string CustomizationScreen::committedKey(int slot) const {
  return std::string(table().keyPrefix) + slotObjects()[static_cast<size_t>(slot)].name;
}
std::string CustomizationScreen::browseKey(int slot) const { return committedKey(slot) + "2"; }

std::string CustomizationScreen::lockKeyOf(int slot, int item) const {
  if (slot < 0 || slot > 3) return {};
  return std::string(table().lockPrefix) + slotObjects()[static_cast<size_t>(slot)].lockWord + std::to_string(item);
}

int CustomizationScreen::storedIndex(const std::string& key) const { return prefs().getInt(key); }

int CustomizationScreen::itemOf(int stored) const { return stored >= 0 && stored < table().storedRange ? stored : 0; }

// A slot outside 0 to 3 or a missing list also reads as open, which means no buy object and a
// commit at the next settling.
bool CustomizationScreen::locked(int slot, int item) const {
  if (slot < 0 || slot > 3) return false;
  const auto* locks = lockFlags(slot);
  // An entry the scene did not give reads open, as a missing key does.
  return locks && entryOr(*locks, item, false);
}

// An item beyond the list needs level 0, which a stored level of 0 already meets.
int CustomizationScreen::requiredLevel(int item) const { return entryOr(levelLockList, item, 0); }
int CustomizationScreen::price(int item) const { return entryOr(formaFiyatListesiGoldint, item, 0); }

// --- counters, refreshes and browsing ------------------------------------------------------------

void CustomizationScreen::writeCounter(int slot, int stored) {
  if (stored < 0 || stored >= customizeRange) return;  // keeps its text
  // Indexes start at 0 but the text counts from 1: index 4 with a customizeRange of 12 reads "5 /
  // 12".
  ui::setText(slotObject(slot, &SlotObjects::counter),
              std::to_string(stored + 1) + " / " + std::to_string(customizeRange));
}

// The figures get the index after itemOf, so an out-of-range value shows item 0. The counter gets
// the raw index and checks it against customizeRange itself.
void CustomizationScreen::applyCommitted(int slot) {
  const int stored = storedIndex(committedKey(slot));
  showItem(slot, itemOf(stored), true);
  writeCounter(slot, stored);
}

void CustomizationScreen::browseCounter(int slot) { writeCounter(slot, storedIndex(browseKey(slot))); }

// The four slots share the badge, so each call replaces what the slot before it left. After a
// refresh of all four, the browsed item of slot 3 decides it.
void CustomizationScreen::levelBadge(int slot, int item) {
  auto* badge = levelLockObj.get();
  if (!badge || !table().levelGate) return;
  // Reaching the required level is enough: a locked level 5 item shows the badge at level 4 and
  // hides it at level 5.
  if (locked(slot, item) && prefs().getInt("sonLevelDegeri") < requiredLevel(item)) {
    badge->setActive(true);
    levelLockScaleAnim();
    ui::setText(badge, "LEVEL " + std::to_string(requiredLevel(item)));
  } else {
    badge->setActive(false);
  }
}

void CustomizationScreen::refreshSlot(int slot) {
  applyCommitted(slot);
  levelBadge(slot, itemOf(storedIndex(browseKey(slot))));
}

void CustomizationScreen::readCommittedAndRefreshAll() {
  readCommittedCopies();
  for (int slot = 0; slot < 4; ++slot) refreshSlot(slot);
}

// Only the browse key changes here, so the committed item survives while the player looks at
// locked ones. The lock state of the new item then decides between the buy object and the Start
// button.
void CustomizationScreen::browse(int slot, int step) {
  // With no items, a step to the left would store -1.
  if (customizeRange <= 0) {
    pg::logLine(typeName(), ": nothing to browse");
    return;
  }
  const int b = itemOf(storedIndex(browseKey(slot)));
  // Steps wrap at both ends: with 12 items, right from 11 gives 0 and left from 0 gives 11. The >=
  // tests also handle an index that storedRange allows but customizeRange does not: from 15, right
  // gives 0 and left gives 11.
  int n;
  if (step > 0) n = b >= customizeRange - 1 ? 0 : b + 1;
  else n = b == 0 || b >= customizeRange ? customizeRange - 1 : b - 1;
  prefs().setInt(browseKey(slot), n);
  showItem(slot, n, false);
  if (locked(slot, n)) {
    setActive(_1playerStartButton.get(), false);
    showBuyObjectOf(slot);
    // The label shows a text from one list while buyForm charges the number from
    // formaFiyatListesiGoldint, so a price change has to be made in both.
    ui::setText(slotObject(slot, &SlotObjects::priceLabel), entryOr(formaFiyatListesiGold, n, std::string()));
  } else {
    showBuyObjectOf(-1);
    showStartButton();
  }
  levelBadge(slot, n);
  browseCounter(slot);
}

// Showing one slot's buy object hides the other three in the same pass, so two are not up
// together.
void CustomizationScreen::showBuyObjectOf(int slot) {
  for (int k = 0; k < 4; ++k) setActive(slotObject(k, &SlotObjects::buyObject), k == slot);
}

void CustomizationScreen::showStartButton() { setActive(_1playerStartButton.get(), currentStartStatus == "1"); }

// A right step and a left step bring a slot back to its starting item when its index lies within
// customizeRange. The pair is run for its effects: preview, lock state, badge and counter are
// worked out again. The red pivot comes last, so its item decides the shared badge, the buy object
// and the Start button.
void CustomizationScreen::externalLockerControl() {
  blueguardRight();
  blueguardLeft();
  bluepivotRight();
  bluepivotLeft();
  redguardRight();
  redguardLeft();
  redpivotRight();
  redpivotLeft();
}

// --- purchase and level badge ---------------------------------------------------------------------

void CustomizationScreen::buyForm(int slot) {
  // The lock, level and gold tests all come before the first write, so a refused purchase leaves
  // the gold and the keys as they were.
  auto& p = prefs();
  const int n = itemOf(storedIndex(browseKey(slot)));
  // The buy object shows only for a locked item; a stray call charges nothing.
  if (!locked(slot, n)) {
    pg::logLine(typeName(), ": item ", n, " is open, nothing to buy");
    return;
  }
  auto* mc = menu();
  // Level is tested before gold, so a player short of both is shown the level panel.
  if (table().levelGate && p.getInt("sonLevelDegeri") < requiredLevel(n)) {
    if (mc) {
      mc->inInsuffLevelPanelOpen();
      const std::string text = "LEVEL " + std::to_string(requiredLevel(n));
      ui::setText(mc->LevelLevelAmounth.get(), text);
      ui::setText(mc->LevelLevelAmounthShad.get(), text);
    }
    return;
  }
  // Gold equal to the price is enough: 500 stored against a price of 500 passes and leaves 0.
  if (p.getInt("currentGold_") < price(n)) {
    pg::logLine("no money");
    if (mc) mc->inInsuffGoldPanelOpen();
    return;
  }
  pg::logLine("buy with gold");
  if (table().levelGate) setActive(levelLockObj.get(), false);
  p.setInt("customizeUniformBoughtCount", p.getInt("customizeUniformBoughtCount") + 1);
  if (mc) mc->CoinSpendingPlay();
  p.setInt("currentGold_", p.getInt("currentGold_") - price(n));
  // This write has to come before unlockCommitted, which reads the item to open from the committed
  // key. In the other order the item worn before the purchase would be opened.
  p.setInt(committedKey(slot), n);
  unlockCommitted(slot);
  showBuyObjectOf(-1);
  showStartButton();
}

void CustomizationScreen::unlockCommitted(int slot) {
  const int k = storedIndex(committedKey(slot));
  // The raw index is tested instead of the itemOf result, so an out-of-range value opens nothing
  // rather than item 0.
  if (k < 0 || k >= table().lockRange) return;
  for (int other = 0; other < 4; ++other) {
    // Key and flag change together: locked reads the in-memory list in this run, and setet loads
    // the key in a later one.
    prefs().setInt(lockKeyOf(other, k), 0);
    auto* locks = lockFlags(other);
    if (locks && static_cast<size_t>(k) < locks->size()) (*locks)[static_cast<size_t>(k)] = false;
  }
}

// Shrinks the badge from double to standard size while its label turns opaque red over twice that
// time, so 0.15 and 0.3 seconds with the default setting.
void CustomizationScreen::levelLockScaleAnim() {
  // Arrow presses can come faster than the tweens finish. Without the kills, an old and a new
  // tween would write the same scale and colour.
  t1.kill();
  t2.kill();
  auto* badge = levelLockObj.get();
  if (!badge) return;
  badge->transform().setLocalScale(standartLevelLockObjScale * 2.0f);
  // The label is looked up at every use instead of being captured once, so a badge that disappears
  // during the tween is skipped and no stale pointer is used.
  auto label = [this]() -> pg::Label* {
    auto* o = levelLockObj.get();
    return o ? o->getComponent<pg::Label>() : nullptr;
  };
  // The label starts fully transparent, so the tween to opaque red also fades it in.
  if (auto* l = label()) l->color = pg::Color(1, 1, 1, 0);
  auto& tweens = pg::Tweens::of(scene());
  t2 = tweens.value([label] { auto* l = label(); return l ? l->color : pg::Color(); },
                    [label](pg::Color c) {
                      if (auto* l = label()) l->color = c;
                    },
                    pg::Color(1, 0, 0, 1), standartLevelLockObjAnimTime * 2, this);
  t1 = tweens.scale(badge->transform(), standartLevelLockObjScale, standartLevelLockObjAnimTime).ease(pg::Ease::Linear);
}

// --- opening and the slot tabs --------------------------------------------------------------------

void CustomizationScreen::checkCustTypeButtons() {
  const ScreenTable& t = table();
  const int type = prefs().getInt("customizationType");
  for (int k = 0; k < 4; ++k) {
    // The name is put together from three parts: k of 1 with the suffix "_1" gives
    // "customizationTypebutton_Hats_1".
    auto* tab = scene().find(std::string("customizationTypebutton_") + kTypeTabs[k] + t.typeTabSuffix);
    if (!tab) {
      pg::logLine(typeName(), ": type tab ", kTypeTabs[k], t.typeTabSuffix, " is missing");
      continue;
    }
    // The range test has to stay in front of the array lookup. A stored type outside 0 to 3 lights
    // no tab.
    const bool lit = type >= 0 && type <= 3 && kLitTypeTab[type] == k;
    tab->transform().setLocalScale(pg::Vec3(lit ? t.typeTabLitScale : t.typeTabScale));
    // The scale goes on the tab itself, while rotation and colour belong to its child named
    // Sprite.
    auto* sprite = tab->transform().find("Sprite");
    if (!sprite) continue;
    ui::setRotationTweenEnabled(&sprite->gameObject(), lit);
    ui::setColor(&sprite->gameObject(), lit ? kTabLit : kTabGrey);
  }
}

// Chooses one caption, then sets all four in a single pass. Input mode 1 takes the done caption
// whatever the game mode is; in mode 0 a tournament is tested before the championship values. An
// unknown mode returns before the pass and leaves the captions as they were.
void CustomizationScreen::startCaptions() {
  auto& p = prefs();
  const int input = p.getInt("customizeInputMode");
  pg::GameObject* shown = nullptr;
  if (input == 1) {
    shown = custLabel_DoneCust.get();
  } else if (input == 0) {
    const int championship = p.getInt("championshipMode");
    if (table().tournamentCaption && p.getInt("tournamentMode") == 1) shown = startTournamentLabel.get();
    else if (championship == 0) shown = startNormalLabel.get();
    else if (championship == 1 || championship == 2) shown = startChampionshipLabel.get();
    else return;
  } else {
    return;
  }
  // If the scene lacks the chosen caption, shown is null and the other captions are still hidden.
  for (auto* caption : {startNormalLabel.get(), startChampionshipLabel.get(), custLabel_DoneCust.get(),
                        startTournamentLabel.get()})
    setActive(caption, caption == shown);
}

void CustomizationScreen::openCustomize() {
  auto& p = prefs();
  auto* mc = menu();
  if (mc && table().botMarkers) mc->checkBotModeStatus_2();
  checkCustTypeButtons();
  pg::logLine("Cs Open Cust Status : ", p.getInt("championshipMode"));
  startCaptions();
  if (mc) mc->blueCostimizeEnable = true;
  // The number lets a close that is still waiting see that this opening came after it. It is taken
  // above the multiplayer return so that those openings count too.
  openedAs_ = ++openings_;
  if (p.getInt("isMultiplayer_") != 0) return;
  const int first = p.getInt("sira_customizePanel");
  if (first >= 0 && first <= 3) {
    // slotTab runs formakontrol, so opening the screen also settles browse copies left from
    // earlier.
    slotTab(first);
    for (int k = 0; k < 4; ++k) setActive(slotObject(k, &SlotObjects::tab), true);
    if (first == 0) setActive(BackgroundBlue.get(), true);
  }
  const int people = mc ? mc->playerCount : 0;
  if (people >= 1 && people <= 4) {
    const size_t shown = people == 1 && table().everySeatPanelForOne ? 4 : static_cast<size_t>(people);
    // All panels go off first because the player count may have dropped since the last opening.
    // Three players then show panels 0 to 2.
    for (auto& o : playerLocalCustObjs) setActive(o.get(), false);
    for (size_t i = 0; i < shown; ++i) setActive(at(playerLocalCustObjs, i), true);
  }
}

void CustomizationScreen::slotTab(int slot) {
  // Settling comes before the switch, so a locked item still being browsed in any slot is dropped
  // when the player changes tabs.
  formakontrol();
  for (int k = 0; k < 4; ++k)
    for (SlotField f : {&SlotObjects::display, &SlotObjects::arrows, &SlotObjects::counter})
      setActive(slotObject(k, f), k == slot);
  // Every panel returns to scale 3 and the name inputs go off before the chosen seat is enlarged
  // and gets its input, so nothing of the previous tab stays lit.
  for (size_t i = 0; i < playerLocalCustObjs.size(); ++i) {
    if (auto* o = playerLocalCustObjs[i].get()) o->transform().setLocalScale(pg::Vec3(3));
    setActive(at(playerNamesInputObj, i), false);
  }
  for (auto& o : playerBotNamesInputObj) setActive(o.get(), false);
  const size_t seat = static_cast<size_t>(slot);
  if (auto* o = at(playerLocalCustObjs, seat)) o->transform().setLocalScale(pg::Vec3(table().seatPanelLitScale));
  if (auto* bg = BackgroundBlue.get(); bg && seat < custBgColors.size()) ui::setColor(bg, custBgColors[seat]);
  const bool bots = menu() && menu()->playerCount == 1;
  // The bot list has no entry for slot 0 and so lies one place lower: with one player, slot 2 uses
  // playerBotNamesInputObj[1], otherwise playerNamesInputObj[2]. The slot > 0 test also keeps seat
  // - 1 from wrapping round.
  setActive(slot > 0 && bots ? at(playerBotNamesInputObj, seat - 1) : at(playerNamesInputObj, seat), true);
}

// --- the close check, closing and the commits --------------------------------------------------------

void CustomizationScreen::formakontrol() {
  auto& p = prefs();
  for (int slot = 0; slot < 4; ++slot) {
    const int b = itemOf(storedIndex(browseKey(slot)));
    if (locked(slot, b)) {
      // The refreshes run before the browse key is taken back.
      readCommittedAndRefreshAll();
      // With the browse key back on the committed item, the next arrow press starts from what is
      // worn.
      p.setInt(browseKey(slot), p.getInt(committedKey(slot)));
    } else {
      // This stores the index after itemOf, so an out-of-range browse key is committed as 0.
      // commitBrowsed copies the stored number unchanged.
      p.setInt(committedKey(slot), b);
      // The refresh draws from the committed key and therefore has to follow the write.
      readCommittedAndRefreshAll();
      showBuyObjectOf(-1);
      if (currentStartStatus == "1") setActive(_1playerStartButton.get(), true);
    }
  }
}

// Unlike formakontrol, this writes keys and redraws nothing. successCloseCustomizenum gets its
// redraw from hideSlotsForClose afterwards.
void CustomizationScreen::commitBrowsed(bool takeBackLocked) {
  auto& p = prefs();
  for (int slot = 0; slot < 4; ++slot) {
    const int stored = p.getInt(browseKey(slot));
    if (takeBackLocked && locked(slot, itemOf(stored)))
      p.setInt(browseKey(slot), p.getInt(committedKey(slot)));
    else
      p.setInt(committedKey(slot), stored);
  }
}

void CustomizationScreen::closeCustomizeStartGame() { commitBrowsed(table().commitsTakeBackLocked); }

void CustomizationScreen::closeCustomize() {
  formakontrol();
  // Cleared before the coroutine starts, so finding it set again after the waits means that a
  // screen has opened in between.
  if (auto* mc = menu()) mc->blueCostimizeEnable = false;
  startCoroutine(closeCustomizenum());
}

// This close leaves the commit to its coroutine instead of calling formakontrol, and it raises
// neither the bracket nor the seat-count panel.
void CustomizationScreen::successcloseCustomize() {
  if (auto* mc = menu()) mc->blueCostimizeEnable = false;
  startCoroutine(successCloseCustomizenum());
}

void CustomizationScreen::hideSlotsForClose() {
  // Puts the committed items back on the figures, so no browsed preview remains on them after the
  // close.
  for (int slot = 0; slot < 4; ++slot) applyCommitted(slot);
  // The fade lasts as long as the 0.2 second wait both callers make before they switch the panel
  // off. A longer fade would be cut short.
  if (auto* panel = customizeMainPanelObj.get()) ui::fadeAlpha(panel, 0.0f, 0.2f);
  for (int k = 0; k < 4; ++k) setActive(slotObject(k, &SlotObjects::display), false);
  for (int k : {2, 3, 0, 1}) setActive(slotObject(k, &SlotObjects::tab), false);
}

// Static, so openings of different screens fall into one order. Counting starts at 1, which leaves
// 0 in openedAs_ for a screen not yet opened.
uint64_t CustomizationScreen::openings_ = 0;

bool CustomizationScreen::panelReopenedSince(uint64_t opening) const {
  for (auto* other : gameObject().getComponents<CustomizationScreen>())
    if (other->customizeMainPanelObj.get() == customizeMainPanelObj.get() && other->openedAs_ > opening) return true;
  return false;
}

pg::Routine CustomizationScreen::closeCustomizenum() {
  // Read before the first wait: if the count is 5 at the close, a screen opened during the wait
  // gets 6 and counts as newer, while this screen's own number is at most 5.
  const uint64_t closedAfter = openings_;
  showBuyObjectOf(-1);
  hideSlotsForClose();
  co_await pg::wait(0.2f);
  setActive(BackgroundBlue.get(), true);
  // Screens can share one main panel, and switching it off after another has opened it would blank
  // that screen.
  if (!panelReopenedSince(closedAfter)) setActive(customizeMainPanelObj.get(), false);
  co_await pg::wait(0.1f);
  auto& p = prefs();
  auto* mc = menu();
  if (p.getInt("customizeInputMode") != 0 || !mc) co_return;
  // A type tab closes one screen and opens the next at once: with a screen open
  // again, no panel comes up over it.
  if (mc->blueCostimizeEnable) co_return;
  const ScreenTable& t = table();
  // The bracket has precedence: where the table asks for it, a close in a tournament does not go
  // on to the seat-count panel.
  if (t.bracketOnClose && p.getInt("tournamentMode") == 1)
    mc->FixturStarting();
  else if (p.getInt("customizationType") == t.seatCountOnType &&
           (!t.seatCountNeedsMultiSeatList || p.getInt("_234PlayersGameMode") == 1))
    mc->PlayerCountPanelOpen();
}

pg::Routine CustomizationScreen::successCloseCustomizenum() {
  // The commit comes first because hideSlotsForClose draws the figures from the committed keys.
  commitBrowsed(table().commitsTakeBackLocked);
  hideSlotsForClose();
  co_await pg::wait(0.2f);
  showBuyObjectOf(-1);
  setActive(customizeMainPanelObj.get(), false);
}

pg::Routine CustomizationScreen::panelDeaktif(pg::GameObject* g) {
  ObjectRef target = g;  // the object may be gone after the wait
  co_await pg::wait(0.3f);
  setActive(target.get(), false);
}

// --- the panel slide ---------------------------------------------------------------------------------

void CustomizationScreen::BlueCustomPanelIn() {
  setActive(BackgroundBlue.get(), true);
  if (auto* mc = menu()) mc->blueCostimizeEnable = true;
  auto* panel = scene().find("BlueCustomizePanel");
  if (!panel) {
    pg::logLine(typeName(), ": no BlueCustomizePanel to slide in");
    return;
  }
  ui::fadeAlpha(panel, 1.0f, 0.35f);
  // Fade and slide both take 0.35 seconds and end together. The panel comes to rest at y 10, and
  // BlueCustomPanelOut sends it to y 1200.
  pg::PositionTransition::begin(*panel, 0.35f, {0, 10, 0}).curve = easeCurveIn;
}

void CustomizationScreen::BlueCustomPanelOut() {
  if (auto* mc = menu()) mc->blueCostimizeEnable = false;
  if (auto* panel = scene().find("BlueCustomizePanel")) {
    ui::fadeAlpha(panel, 0.0f, 0.35f);
    pg::PositionTransition::begin(*panel, 0.35f, {0, 1200, 0}).curve = easeCurveOut;
  } else {
    pg::logLine(typeName(), ": no BlueCustomizePanel to slide out");
  }
  // Runs whether or not the panel was found, so the background is still switched off 0.3 seconds
  // later.
  startCoroutine("panelDeaktif", BackgroundBlue);
}

}  // namespace game
