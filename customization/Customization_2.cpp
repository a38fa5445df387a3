/*
 * Supplies the hat data that the shared screen code in CustomizationScreen works on: one table row
 * of keys, ranges and scales, each slot's lock flags, and the way a hat goes onto the figures.
 * lockFlags and showItem both find a slot's members through hatSlot, so the four slots share one
 * path.
 */
#include "customization/Customization_2.h"

#include <array>

namespace game {

namespace {
using H = Customization_2;
}

void showOneHat(int hat, const std::vector<pg::Ref<pg::GameObject>>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (auto* o = list[i].get()) o->setActive(static_cast<int>(i) == hat);
}

// Pointers to members let one static table serve every instance. slot is used as an index
// unchecked and must be 0 to 3.
const H::HatSlot& Customization_2::hatSlot(int slot) {
  static const std::array<HatSlot, 4> table{{
      {&H::Blue_formalar, &H::Blue_formalar_1, &H::sapkalarLockStatusBluePivot},
      {&H::Red_formalar, &H::Red_formalar_1, &H::sapkalarLockStatusBlueGuard},
      {&H::Green_formalar, &H::Green_formalar_1, &H::sapkalarLockStatusRedPivot},
      {&H::Yellow_formalar, &H::Yellow_formalar_1, &H::sapkalarLockStatusRedGuard},
  }};
  return table[static_cast<size_t>(slot)];
}

const CustomizationScreen::ScreenTable& Customization_2::table() const {
  static constexpr ScreenTable row{
      .keyPrefix = "sira2_",
      .lockPrefix = "sapkalarLockStatus",
      .storedRange = kHatCount,
      .lockRange = kHatCount,
      .seedFlag = "FirstLogin_Hats",
      .seedKeepsOpen = false,
      .customizationType = 1,
      .typeTabSuffix = "_2",
      .typeTabScale = 3.860473f,
      .typeTabLitScale = 4.3f,
      .seatPanelLitScale = 3.8f,
      .levelGate = true,
      .tournamentCaption = true,
      .botMarkers = true,
      .everySeatPanelForOne = false,
      .bracketOnClose = true,
      .seatCountOnType = 1,
      .seatCountNeedsMultiSeatList = true,
      .commitsTakeBackLocked = false,
  };
  return row;
}

const pg::RoutineTable* Customization_2::routineTable() const {
  // Built at the first call and then shared by all instances. The qualified call takes the base
  // class's entries; an unqualified one would come back into this override.
  static const pg::RoutineTable table = [this] {
    pg::RoutineTable t = *CustomizationScreen::routineTable();
    addOpponentFormEntries<H>(t);
    return t;
  }();
  return &table;
}

void Customization_2::awake() {
  CustomizationScreen::awake();
  customizeRange = static_cast<int>(Blue_formalar.size());
}

std::vector<bool>* Customization_2::lockFlags(int slot) { return &(this->*hatSlot(slot).locks); }

void Customization_2::showItem(int slot, int hat, bool committed) {
  const HatSlot& s = hatSlot(slot);
  showOneHat(hat, this->*s.preview);
  // A browsed hat shows on the preview only; the menu figure keeps the committed one.
  if (committed) showOneHat(hat, this->*s.menuFigure);
}

}  // namespace game
