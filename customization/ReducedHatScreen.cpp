#include "customization/ReducedHatScreen.h"

#include <array>

#include "platform/core/Log.h"

namespace game {

namespace {
using R = ReducedHatScreen;
using HatList = CustomizationScreen::ObjectList R::*;
constexpr std::array<std::pair<HatList, HatList>, 4> kLists{{{&R::Blue_formalar, &R::Blue_formalar_1},
                                                              {&R::Red_formalar, &R::Red_formalar_1},
                                                              {&R::Green_formalar, &R::Green_formalar_1},
                                                              {&R::Yellow_formalar, &R::Yellow_formalar_1}}};
}  // namespace

CustomizationScreen::ScreenTable ReducedHatScreen::reducedTable(int customizationType) {
  return ScreenTable{
      .keyPrefix = "sira2_",
      .lockPrefix = "sapkalarLockStatus",
      // The keys are the hat screen's, which commits hats up to 19.
      .storedRange = Customization_2::kHatCount,
      .seedFlag = nullptr,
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
  // What the menu runs of the copies; the rest is bound by no scene control yet.
  static const pg::RoutineTable table{
      pg::entry("closeCustomize", &R::closeCustomize),
      pg::entry("closeCustomizeStartGame", &R::closeCustomizeStartGame),
      pg::entry("successcloseCustomize", &R::successcloseCustomize),
      pg::entry("closeCustomizenum", &R::closeCustomizenum),
      pg::entry("successCloseCustomizenum", &R::successCloseCustomizenum),
      pg::entry("panelDeaktif", &R::panelDeaktif),
      pg::entry("BlueCustomPanelOut", &R::BlueCustomPanelOut),
      pg::entry("formakontrol", &R::formakontrol),
      pg::entry("sirabluepivot", &R::sirabluepivot),
      pg::entry("sirablueguard", &R::sirablueguard),
      pg::entry("siraredpivot", &R::siraredpivot),
      pg::entry("siraredguard", &R::siraredguard),
  };
  return &table;
}

void ReducedHatScreen::awake() {
  CustomizationScreen::awake();
  customizeRange = static_cast<int>(Blue_formalar.size());
}

void ReducedHatScreen::start() {
  // Seeding "FirstLogin_2" and the start refresh come with the copies' own screens.
}

void ReducedHatScreen::openCustomize() {
  pg::logLine(typeName(), "::openCustomize: the reduced hat screen does not open yet");
}

std::vector<bool>* ReducedHatScreen::lockFlags(int slot) {
  auto* hats = gameObject().getComponent<Customization_2>();
  return hats ? hats->lockFlags(slot) : nullptr;
}

void ReducedHatScreen::showItem(int slot, int hat, bool committed) {
  const auto& [preview, menuFigure] = kLists[static_cast<size_t>(slot)];
  showOneHat(hat, this->*preview);
  if (committed) showOneHat(hat, this->*menuFigure);
}

}  // namespace game
