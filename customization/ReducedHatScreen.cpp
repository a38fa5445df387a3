/*
 * Runs the hat screen for the first thirteen hats with its own lists and lock flags, and passes
 * higher hats to the Customization_2 component on the same object. locked and showItem both split
 * at kHatCount, so a hat is tested and shown by the same screen. The two concrete classes differ
 * only in the type number they give reducedTable.
 */
#include "customization/ReducedHatScreen.h"

#include <array>
#include <string_view>

namespace game {

namespace {
using R = ReducedHatScreen;
struct ReducedSlot {
  CustomizationScreen::ObjectList R::*preview;
  CustomizationScreen::ObjectList R::*menuFigure;
  std::vector<bool> R::*locks;
};
// In slot order, since lockFlags and showItem index it directly; slot must be 0 to 3.
constexpr std::array<ReducedSlot, 4> kSlots{{
    {&R::Blue_formalar, &R::Blue_formalar_1, &R::sapkalarLockStatusBluePivot},
    {&R::Red_formalar, &R::Red_formalar_1, &R::sapkalarLockStatusBlueGuard},
    {&R::Green_formalar, &R::Green_formalar_1, &R::sapkalarLockStatusRedPivot},
    {&R::Yellow_formalar, &R::Yellow_formalar_1, &R::sapkalarLockStatusRedGuard},
}};
}  // namespace

// storedRange is wider than lockRange on purpose: a stored hat 15 must stay valid here, though
// these screens have lock flags only for 0 to 12.
CustomizationScreen::ScreenTable ReducedHatScreen::reducedTable(int customizationType) {
  return ScreenTable{
      .keyPrefix = "sira2_",
      .lockPrefix = "sapkalarLockStatus",
      // The keys are the hat screen's, which commits hats up to 19.
      .storedRange = Customization_2::kHatCount,
      .lockRange = kHatCount,
      .seedFlag = "FirstLogin_2",
      // A store that bought hats before this flag existed keeps them.
      .seedKeepsOpen = true,
      .customizationType = customizationType,
      .typeTabSuffix = "_2",
      .typeTabScale = 3.0f,
      .typeTabLitScale = 3.65f,
      .seatPanelLitScale = 3.65f,
      .levelGate = false,
      .tournamentCaption = false,
      .botMarkers = false,
      .everySeatPanelForOne = true,
      .bracketOnClose = false,
      .seatCountOnType = 1,
      .seatCountNeedsMultiSeatList = false,
      .commitsTakeBackLocked = false,
  };
}

const CustomizationScreen::ScreenTable& Customization_3::table() const {
  static const ScreenTable row = reducedTable(2);
  return row;
}

const CustomizationScreen::ScreenTable& Customization_4::table() const {
  static const ScreenTable row = reducedTable(3);
  return row;
}

const pg::RoutineTable* ReducedHatScreen::routineTable() const {
  // The hat screen's names without the level badge's, and the empty operations.
  static const pg::RoutineTable table = [this] {
    // Filtered from the shared entries instead of copied whole, so a name added to the base class
    // appears here too.
    pg::RoutineTable t;
    for (const auto& e : *CustomizationScreen::routineTable())
      if (e.name != "externalLockerControl" && e.name != "levelLockScaleAnim") t.push_back(e);
    addOpponentFormEntries<R>(t);
    return t;
  }();
  return &table;
}

void ReducedHatScreen::awake() {
  CustomizationScreen::awake();
  customizeRange = static_cast<int>(Blue_formalar.size());
}

Customization_2* ReducedHatScreen::hatScreen() const { return gameObject().getComponent<Customization_2>(); }

std::vector<bool>* ReducedHatScreen::lockFlags(int slot) { return &(this->*kSlots[static_cast<size_t>(slot)].locks); }

bool ReducedHatScreen::locked(int slot, int hat) const {
  // Hat 12 is looked up in this screen's flags and hat 13 in the hat screen's, which keeps the
  // index inside the thirteen.
  if (hat < kHatCount) return CustomizationScreen::locked(slot, hat);
  const auto* hats = hatScreen();
  return hats && hats->locked(slot, hat);
}

void ReducedHatScreen::showItem(int slot, int hat, bool committed) {
  if (hat >= kHatCount) {
    // showItem is protected in Customization_2; the friend declaration there permits this call.
    if (auto* hats = hatScreen()) hats->showItem(slot, hat, committed);
    return;
  }
  const ReducedSlot& s = kSlots[static_cast<size_t>(slot)];
  showOneHat(hat, this->*s.preview);
  if (committed) showOneHat(hat, this->*s.menuFigure);
}

}  // namespace game
