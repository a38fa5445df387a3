/*
 * Dresses the menu's figures in uniform textures and gives the CustomizationScreen base what is
 * particular to uniforms: its option row, lock flags and way of showing an item. The work runs
 * through slots(), whose rows hold member pointers, so one method serves every slot by applying
 * this->* to a row. awake has to build the red, green and yellow lists before showItem can find
 * textures in them. Opponents' random uniforms go into two lists of their own.
 */
#include "customization/Customization.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using C = Customization;
using UniformSlot = Customization::Slot;

// Puts the texture on the figure's skin; a figure without one wears nothing new.
void dress(pg::GameObject* figure, const C::Texture& texture) {
  auto* skin = figure ? figure->getComponent<pg::SkinnedMeshRenderer>() : nullptr;
  if (skin) skin->material().mainTexture = texture;
}

// Preview and committed figures are dressed through their child "Base_mesh", while the menu
// figures go to dress directly. A missing figure or child gives null, which dress accepts.
pg::GameObject* baseMesh(pg::GameObject* figure) {
  auto* t = figure ? figure->transform().find("Base_mesh") : nullptr;
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

// Row order is the slot number the other methods index with. The fields are filled by position and
// many share a type, so two swapped pointers would still compile and drive the wrong object. List
// colours do not follow slot names: blueguard wears Red_formalar, redpivot Green_formalar.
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
    // The base is named explicitly because a plain virtual call would come back here while the
    // static table is still being initialised.
    pg::RoutineTable t = *CustomizationScreen::routineTable();
    addOpponentFormEntries<C>(t);
    return t;
  }();
  return &table;
}

const CustomizationScreen::ScreenTable& Customization::table() const {
  static constexpr ScreenTable row{
      .keyPrefix = "sira_",
      .lockPrefix = "formalarLockStatus",
      .storedRange = kLockKeysPerSlot,
      .lockRange = kLockKeysPerSlot,
      .seedFlag = "FirstLogin",
      .seedKeepsOpen = false,
      .customizationType = 0,
      .typeTabSuffix = "_1",
      .typeTabScale = 3.860473f,
      .typeTabLitScale = 4.3f,
      .seatPanelLitScale = 3.8f,
      .levelGate = true,
      .tournamentCaption = true,
      .botMarkers = true,
      .everySeatPanelForOne = false,
      .bracketOnClose = true,
      .seatCountOnType = 0,
      .seatCountNeedsMultiSeatList = true,
      // Start commits every slot and the classic menu's match start commits
      // without a close check: a locked uniform is never worn unpaid.
      .commitsTakeBackLocked = true,
  };
  return row;
}

// --- creation and start --------------------------------------------------------------

void Customization::awake() {
  CustomizationScreen::awake();
  customizeRange = static_cast<int>(Blue_formalar.size());
  // Uniform 0 is each colour's own; the rest look alike for every seat.
  const std::pair<std::vector<Texture>*, Texture*> colours[] = {
      {&Red_formalar, &Red_forma1}, {&Green_formalar, &Green_forma1}, {&Yellow_formalar, &Yellow_forma1}};
  // Whatever the three lists held is replaced. With 40 blue entries, index 0 of Red_formalar
  // becomes Red_forma1 and index 7 shares blue's texture 7. An empty blue list leaves them empty,
  // where front() must not be called.
  for (auto [list, own] : colours) {
    *list = Blue_formalar;
    if (!list->empty()) list->front() = *own;
  }
}

void Customization::start() {
  CustomizationScreen::start();
  for (int k = 0; k < 4; ++k)
    if (auto* d = (this->*slots()[k].display).get()) startDummyPositions[static_cast<size_t>(k)] = d->transform().position();
}

std::string Customization::lockKey(int slot, int uniform) {
  if (slot < 0 || slot > 3) return {};
  return slots()[slot].lockPrefix + std::to_string(uniform);
}

std::vector<bool>* Customization::lockFlags(int slot) { return &(this->*slots()[slot].locks); }

// The pointer leads into the slot's list and holds only until that list changes. With 40 textures,
// 39 is the last index to give one; -1 and 40 give null, and showItem then leaves the figures as
// they were. The slot must be 0 to 3.
const Customization::Texture* Customization::textureOf(int slot, int uniform) const {
  const auto& list = this->*slots()[slot].textures;
  return uniform >= 0 && static_cast<size_t>(uniform) < list.size() ? &list[static_cast<size_t>(uniform)] : nullptr;
}

void Customization::showItem(int slot, int uniform, bool committed) {
  const UniformSlot& s = slots()[slot];
  const Texture* tex = textureOf(slot, uniform);
  if (!tex) return;
  dress(baseMesh((this->*s.preview).get()), *tex);
  // Browsing alone changes the preview and the menu figures; this figure waits for a commit.
  if (committed) dress(baseMesh((this->*s.second).get()), *tex);
  for (auto& figure : this->*s.menuFigures) dress(figure.get(), *tex);
}

void Customization::readCommittedCopies() {
  for (const UniformSlot& s : slots()) this->*s.committedCopy = prefs().getInt(s.committedKey);
}

// Draws two independent uniforms per opponent. The lists never shrink: after a call for 5, a call
// for 2 renews entries 0 and 1 and leaves 2 to 4 as they were.
void Customization::foundOppForms(int oppCount) {
  const int range = static_cast<int>(Blue_formalar.size());
  if (range <= 0) return;
  // The lists are grown to the count, so a larger match never writes past them.
  for (int i = 0; i < oppCount; ++i) {
    const auto k = static_cast<size_t>(i);
    if (oppFoundedForms1.size() <= k) oppFoundedForms1.resize(k + 1);
    if (oppFoundedForms2.size() <= k) oppFoundedForms2.resize(k + 1);
    oppFoundedForms1[k] = engine().random().range(0, range);
    oppFoundedForms2[k] = engine().random().range(0, range);
  }
}

}  // namespace game
