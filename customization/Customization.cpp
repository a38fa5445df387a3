#include "customization/Customization.h"

#include <string>

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

namespace game {

namespace {

using C = Customization;
using UniformSlot = Customization::Slot;

// Puts the texture on the figure's skin; a figure without one wears nothing new.
void dress(pg::GameObject* figure, const C::Texture& texture) {
  auto* skin = figure ? figure->getComponent<pg::SkinnedMeshRenderer>() : nullptr;
  if (skin) skin->material().mainTexture = texture;
}

pg::GameObject* baseMesh(pg::GameObject* figure) {
  auto* t = figure ? figure->transform().find("Base_mesh") : nullptr;
  return t ? &t->gameObject() : nullptr;
}

template <class T>
T entryOr(const std::vector<T>& list, int i, T fallback) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}

}  // namespace

const std::array<Customization::Slot, 4>& Customization::slots() {
  static const std::array<Slot, 4> table{{
      {"bluepivot", "sira_bluepivot", "sira_bluepivot2", "formalarLockStatusBluePivot", &C::Blue_formalar,
       &C::formalarLockStatusBluePivot, &C::sira_bluepivot, &C::dummybluepivot, &C::dummybluepivot_,
       &C::dummybluepivot_2, &C::blueMenuPlayers, &C::bluepivotChangeArrows, &C::bluepivot_Counterform,
       &C::BUYCURRENTFORMbluepivot, &C::priceBUYCURRENTFORMbluepivot},
      {"blueguard", "sira_blueguard", "sira_blueguard2", "formalarLockStatusBlueGuard", &C::Red_formalar,
       &C::formalarLockStatusBlueGuard, &C::sira_blueguard, &C::dummyblueguard, &C::dummyblueguard_,
       &C::dummyblueguard_2, &C::redMenuPlayers, &C::blueguardChangeArrows, &C::blueguard_Counterform,
       &C::BUYCURRENTFORMblueguard, &C::priceBUYCURRENTFORMblueguard},
      {"redpivot", "sira_redpivot", "sira_redpivot2", "formalarLockStatusRedPivot", &C::Green_formalar,
       &C::formalarLockStatusRedPivot, &C::sira_redpivot, &C::dummyredpivot, &C::dummyredpivot_,
       &C::dummyredpivot_2, &C::greenMenuPlayers, &C::redpivotChangeArrows, &C::redpivot_Counterform,
       &C::BUYCURRENTFORMredpivot, &C::priceBUYCURRENTFORMredpivot},
      {"redguard", "sira_redguard", "sira_redguard2", "formalarLockStatusRedGuard", &C::Yellow_formalar,
       &C::formalarLockStatusRedGuard, &C::sira_redguard, &C::dummyredguard, &C::dummyredguard_,
       &C::dummyredguard_2, &C::yellowMenuPlayers, &C::redguardChangeArrows, &C::redguard_Counterform,
       &C::BUYCURRENTFORMredguard, &C::priceBUYCURRENTFORMredguard},
  }};
  return table;
}

const pg::RoutineTable* Customization::routineTable() const {
  static const pg::RoutineTable table = [this] {
    pg::RoutineTable t = *CustomizationScreen::routineTable();
    for (auto e : {
             pg::entry("setet", &C::setet),
             pg::entry("bluepivotStart", &C::bluepivotStart),
             pg::entry("blueguardStart", &C::blueguardStart),
             pg::entry("redpivotStart", &C::redpivotStart),
             pg::entry("redguardStart", &C::redguardStart),
             pg::entry("bluepivotRight", &C::bluepivotRight),
             pg::entry("blueguardRight", &C::blueguardRight),
             pg::entry("redpivotRight", &C::redpivotRight),
             pg::entry("redguardRight", &C::redguardRight),
             pg::entry("bluepivotLeft", &C::bluepivotLeft),
             pg::entry("blueguardLeft", &C::blueguardLeft),
             pg::entry("redpivotLeft", &C::redpivotLeft),
             pg::entry("redguardLeft", &C::redguardLeft),
             pg::entry("sirabluepivot", &C::sirabluepivot),
             pg::entry("sirablueguard", &C::sirablueguard),
             pg::entry("siraredpivot", &C::siraredpivot),
             pg::entry("siraredguard", &C::siraredguard),
             pg::entry("sirabluepivot2", &C::sirabluepivot2),
             pg::entry("sirablueguard2", &C::sirablueguard2),
             pg::entry("siraredpivot2", &C::siraredpivot2),
             pg::entry("siraredguard2", &C::siraredguard2),
             pg::entry("BuyFormbluepivot", &C::BuyFormbluepivot),
             pg::entry("BuyFormblueguard", &C::BuyFormblueguard),
             pg::entry("BuyFormredpivot", &C::BuyFormredpivot),
             pg::entry("BuyFormredguard", &C::BuyFormredguard),
             pg::entry("levelLockScaleAnim", &C::levelLockScaleAnim),
             pg::entry("formakontrol", &C::formakontrol),
         })
      t.push_back(e);
    return t;
  }();
  return &table;
}

// --- creation and start --------------------------------------------------------------

void Customization::awake() {
  m = gameObject().getComponent<MenuController>();
  customizeRange = static_cast<int>(Blue_formalar.size());
  // Uniform 0 is each colour's own; the rest look alike for every seat.
  const std::pair<std::vector<Texture>*, Texture*> colours[] = {
      {&Red_formalar, &Red_forma1}, {&Green_formalar, &Green_forma1}, {&Yellow_formalar, &Yellow_forma1}};
  for (auto [list, own] : colours) {
    *list = Blue_formalar;
    if (!list->empty()) list->front() = *own;
  }
}

void Customization::start() {
  // Its body runs within this call, so the arrays are loaded before the refreshes.
  startCoroutine("setet");
  readCommittedAndRefreshAll();
  for (int k = 0; k < 4; ++k)
    if (auto* d = (this->*slots()[k].display).get()) startDummyPositions[static_cast<size_t>(k)] = d->transform().position();
}

pg::Routine Customization::setet() {
  auto& p = prefs();
  p.setInt("sira_customizePanel", 0);
  if (p.getInt("FirstLogin") == 0) {
    // "FirstLogin" last: a seeding that stops short is repeated in full.
    for (int slot = 0; slot < 4; ++slot)
      for (int i = 0; i < kLockKeysPerSlot; ++i) p.setInt(lockKey(slot, i), i == 0 ? 0 : 1);
    p.setInt("FirstLogin", 1);
  } else {
    for (int slot = 0; slot < 4; ++slot) {
      auto& locks = this->*slots()[slot].locks;
      for (int i = 0; i < kLockKeysPerSlot && static_cast<size_t>(i) < locks.size(); ++i)
        locks[static_cast<size_t>(i)] = p.getInt(lockKey(slot, i)) != 0;
    }
  }
  co_await pg::nextFrame();
}

std::string Customization::lockKey(int slot, int uniform) {
  if (slot < 0 || slot > 3) return {};
  return slots()[slot].lockPrefix + std::to_string(uniform);
}

// --- lookups --------------------------------------------------------------------------------

int Customization::storedIndex(const std::string& key) const { return prefs().getInt(key); }

int Customization::uniformOf(int stored) const { return stored >= 0 && stored < customizeRange ? stored : 0; }

bool Customization::locked(int slot, int uniform) const {
  if (slot < 0 || slot > 3) return false;
  // An entry the scene did not give reads open, as a missing key does.
  return entryOr(this->*slots()[slot].locks, uniform, false);
}

const Customization::Texture* Customization::textureOf(int slot, int uniform) const {
  const auto& list = this->*slots()[slot].textures;
  return uniform >= 0 && static_cast<size_t>(uniform) < list.size() ? &list[static_cast<size_t>(uniform)] : nullptr;
}

int Customization::requiredLevel(int uniform) const { return entryOr(levelLockList, uniform, 0); }
int Customization::price(int uniform) const { return entryOr(formaFiyatListesiGoldint, uniform, 0); }

// --- browsing and preview ---------------------------------------------------------------------

void Customization::writeCounter(int slot, int stored) {
  if (stored < 0 || stored >= customizeRange) return;  // keeps its text
  ui::setText((this->*slots()[slot].counter).get(), std::to_string(stored + 1) + " / " + std::to_string(customizeRange));
}

void Customization::levelBadge(int slot, int uniform) {
  auto* badge = levelLockObj.get();
  if (!badge) return;
  if (locked(slot, uniform) && prefs().getInt("sonLevelDegeri") < requiredLevel(uniform)) {
    badge->setActive(true);
    levelLockScaleAnim();
    ui::setText(badge, "LEVEL " + std::to_string(requiredLevel(uniform)));
  } else {
    badge->setActive(false);
  }
}

void Customization::applyCommitted(int slot) {
  const UniformSlot& s = slots()[slot];
  const int stored = storedIndex(s.committedKey);
  if (const Texture* tex = textureOf(slot, uniformOf(stored))) {
    dress(baseMesh((this->*s.preview).get()), *tex);
    dress(baseMesh((this->*s.second).get()), *tex);
    for (auto& figure : this->*s.menuFigures) dress(figure.get(), *tex);
  }
  writeCounter(slot, stored);
}

void Customization::browseCounter(int slot) { writeCounter(slot, storedIndex(slots()[slot].browseKey)); }

void Customization::refreshSlot(int slot) {
  applyCommitted(slot);
  levelBadge(slot, uniformOf(storedIndex(slots()[slot].browseKey)));
}

void Customization::browse(int slot, int step) {
  const UniformSlot& s = slots()[slot];
  if (customizeRange <= 0) {
    pg::logLine("Customization: no uniforms to browse");
    return;
  }
  const int b = uniformOf(storedIndex(s.browseKey));
  int n;
  if (step > 0) n = b == customizeRange - 1 ? 0 : b + 1;
  else n = b == 0 ? customizeRange - 1 : b - 1;
  prefs().setInt(s.browseKey, n);
  if (const Texture* tex = textureOf(slot, n)) {
    dress(baseMesh((this->*s.preview).get()), *tex);
    for (auto& figure : this->*s.menuFigures) dress(figure.get(), *tex);
  }
  if (locked(slot, n)) {
    if (auto* start = _1playerStartButton.get()) start->setActive(false);
    showBuyObjectOf(slot);
    ui::setText((this->*s.priceLabel).get(), entryOr(formaFiyatListesiGold, n, std::string()));
  } else {
    showBuyObjectOf(-1);
    showStartButton();
  }
  levelBadge(slot, n);
  browseCounter(slot);
}

void Customization::showBuyObjectOf(int slot) {
  for (int k = 0; k < 4; ++k)
    if (auto* o = (this->*slots()[k].buyObject).get()) o->setActive(k == slot);
}

void Customization::showStartButton() {
  if (auto* start = _1playerStartButton.get()) start->setActive(currentStartStatus == "1");
}

// --- purchase and level badge ---------------------------------------------------------------------

void Customization::buyForm(int slot) {
  const UniformSlot& s = slots()[slot];
  auto& p = prefs();
  const int n = uniformOf(storedIndex(s.browseKey));
  // The buy object shows only for a locked uniform; a stray call charges nothing.
  if (!locked(slot, n)) {
    pg::logLine("Customization: uniform ", n, " is open, nothing to buy");
    return;
  }
  auto* menu = m.get();
  if (p.getInt("sonLevelDegeri") < requiredLevel(n)) {
    if (menu) {
      menu->inInsuffLevelPanelOpen();
      const std::string text = "LEVEL " + std::to_string(requiredLevel(n));
      ui::setText(menu->LevelLevelAmounth.get(), text);
      ui::setText(menu->LevelLevelAmounthShad.get(), text);
    }
    return;
  }
  if (p.getInt("currentGold_") < price(n)) {
    pg::logLine("no money");
    if (menu) menu->inInsuffGoldPanelOpen();
    return;
  }
  pg::logLine("buy with gold");
  if (auto* badge = levelLockObj.get()) badge->setActive(false);
  p.setInt("customizeUniformBoughtCount", p.getInt("customizeUniformBoughtCount") + 1);
  if (menu) menu->CoinSpendingPlay();
  p.setInt("currentGold_", p.getInt("currentGold_") - price(n));
  p.setInt(s.committedKey, n);
  unlockCommitted(slot);
  showBuyObjectOf(-1);
  showStartButton();
}

void Customization::unlockCommitted(int slot) {
  const int k = storedIndex(slots()[slot].committedKey);
  if (k < 0 || k >= kLockKeysPerSlot) return;
  for (int other = 0; other < 4; ++other) {
    prefs().setInt(lockKey(other, k), 0);
    auto& locks = this->*slots()[other].locks;
    if (static_cast<size_t>(k) < locks.size()) locks[static_cast<size_t>(k)] = false;
  }
}

void Customization::levelLockScaleAnim() {
  t1.kill();
  t2.kill();
  auto* badge = levelLockObj.get();
  if (!badge) return;
  badge->transform().setLocalScale(standartLevelLockObjScale * 2.0f);
  auto label = [this]() -> pg::Label* {
    auto* o = levelLockObj.get();
    return o ? o->getComponent<pg::Label>() : nullptr;
  };
  if (auto* l = label()) l->color = pg::Color(1, 1, 1, 0);
  auto& tweens = pg::Tweens::of(scene());
  t2 = tweens.value([label] { auto* l = label(); return l ? l->color : pg::Color(); },
                    [label](pg::Color c) {
                      if (auto* l = label()) l->color = c;
                    },
                    pg::Color(1, 0, 0, 1), standartLevelLockObjAnimTime * 2, this);
  t1 = tweens.scale(badge->transform(), standartLevelLockObjScale, standartLevelLockObjAnimTime).ease(pg::Ease::Linear);
}

// --- opening and the close check --------------------------------------------------------------------

void Customization::readCommittedAndRefreshAll() {
  for (const UniformSlot& s : slots()) this->*s.committedCopy = storedIndex(s.committedKey);
  for (int slot = 0; slot < 4; ++slot) refreshSlot(slot);
}

void Customization::formakontrol() {
  auto& p = prefs();
  for (int slot = 0; slot < 4; ++slot) {
    const UniformSlot& s = slots()[slot];
    const int b = uniformOf(storedIndex(s.browseKey));
    if (locked(slot, b)) {
      // The refreshes run before the browse key is taken back.
      readCommittedAndRefreshAll();
      p.setInt(s.browseKey, p.getInt(s.committedKey));
    } else {
      p.setInt(s.committedKey, b);
      readCommittedAndRefreshAll();
      showBuyObjectOf(-1);
      if (currentStartStatus == "1")
        if (auto* start = _1playerStartButton.get()) start->setActive(true);
    }
  }
}

void Customization::openCustomize() {
  CustomizationScreen::openCustomize();
  // The opening's slot tab press starts with the close check, which settles
  // the slots, hides the buy objects and shows Start for the browsed uniforms.
  if (prefs().getInt("isMultiplayer_") == 0) formakontrol();
}

void Customization::closeCustomizeStartGame() {
  auto& p = prefs();
  for (int slot = 0; slot < 4; ++slot) {
    const UniformSlot& s = slots()[slot];
    const int b = uniformOf(storedIndex(s.browseKey));
    // Every seat's slot is browsed at once here, so a locked uniform may still
    // be browsed by one while Start shows for another: it is never worn unpaid.
    if (locked(slot, b))
      p.setInt(s.browseKey, p.getInt(s.committedKey));
    else
      p.setInt(s.committedKey, b);
  }
}

}  // namespace game
