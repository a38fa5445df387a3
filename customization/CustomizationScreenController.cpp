/*
 * Shows the slider row that belongs to one active seat and one active item type. Enabling it
 * initialises the seat controllers and opens the first seat. Choosing a seat keeps the active type
 * and choosing a type keeps the active seat, as both paths end in openSlider. That method hides
 * the rows recorded in openSliders, opens the matching one and has the seat's categories check
 * their lock and selection state again.
 */
#include "customization/CustomizationScreenController.h"

#include "customization/CustomizationCategory.h"
#include "customization/CustomizationColorData.h"
#include "customization/CustomizationController.h"
#include "customization/CustomizationSlider.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

namespace game {

void CustomizationScreenController::onEnable() {
  for (auto& ref : playerControllers)
    if (auto* c = ref.get()) {
      // Set before init, so the link to this screen is already there while the controller
      // initialises.
      c->_mainController = this;
      c->init();
    }
  resetTypeIndicators(typeButtonIndicators.empty() ? nullptr : typeButtonIndicators[0].get());
  openPlayerSlider(playerControllers[0].get());
}

void CustomizationScreenController::onDisable() { closeAllSliders(); }

void CustomizationScreenController::openPlayerSlider(CustomizationController* controller) {
  closeAllSliders();
  resetIndicators(playerButtonIndicators);
  if (!controller) {
    pg::logLine("CustomizationScreenController::openPlayerSlider: no seat controller");
    return;
  }
  refreshCategories(controller);
  const int seat = controller->playerNo;
  // Seat numbers start at 1 and the markers at 0, so seat 2 lights marker 1.
  if (seat >= 1 && seat <= static_cast<int>(playerButtonIndicators.size()))
    if (auto* marker = playerButtonIndicators[seat - 1].get()) marker->setActive(true);
  if (seat >= 1 && seat <= 4) activePlayerID = seat;
  // Comes last because openSlider picks its rows by activePlayerID.
  openSlider(activeType);
}

void CustomizationScreenController::openSlider(customizationType type) {
  closeAllSliders();
  // Stored before the row is looked up, so the type stays chosen for the next seat even if this
  // seat has no such row.
  activeType = type;
  const ObjectList* rows = rowsOf(activePlayerID);
  if (auto* row = rows ? selectSlider(*rows, type) : nullptr) {
    openSliders.push_back(row);
    row->setActive(true);
  } else {
    pg::logLine("CustomizationScreenController::openSlider: seat ", activePlayerID, " has no row of kind ",
                kindValue(type));
  }
  if (activePlayerID >= 1 && activePlayerID <= 4) refreshCategories(playerControllers[activePlayerID - 1].get());
}

// The first match wins; empty references and rows without a slider component are passed over.
pg::GameObject* CustomizationScreenController::selectSlider(const ObjectList& rows, customizationType type) const {
  for (auto& ref : rows) {
    auto* row = ref.get();
    auto* slider = row ? row->getComponent<CustomizationSlider>() : nullptr;
    if (slider && slider->sliderType == type) return row;
  }
  return nullptr;
}

void CustomizationScreenController::resetIndicators(const ObjectList& objects) {
  for (auto& ref : objects)
    if (auto* o = ref.get()) o->setActive(false);
}

void CustomizationScreenController::resetTypeIndicators(pg::GameObject* marker) {
  resetIndicators(typeButtonIndicators);
  if (marker) marker->setActive(true);
}

void CustomizationScreenController::closeAllSliders() {
  for (auto& ref : openSliders)
    if (auto* row = ref.get()) row->setActive(false);
  // Emptying the list makes a repeated call harmless, as when openPlayerSlider and then openSlider
  // both close the rows.
  openSliders.clear();
}

// The position names the button and the value names the colour: (2, 1, 3, 4) gives the first
// button colour 2 and the second colour 1.
void CustomizationScreenController::swapColors(int seat1, int seat2, int seat3, int seat4) {
  const int ids[4] = {seat1, seat2, seat3, seat4};
  for (int k = 0; k < 4; ++k)
    if (auto* button = playerSelectionButtons[k].get()) button->color = CustomizationColorData::getColorData(ids[k]);
}

const CustomizationScreenController::ObjectList* CustomizationScreenController::rowsOf(int seat) const {
  switch (seat) {
    case 1: return &player1Sliders;
    case 2: return &player2Sliders;
    case 3: return &player3Sliders;
    case 4: return &player4Sliders;
    default: return nullptr;
  }
}

void CustomizationScreenController::refreshCategories(CustomizationController* controller) {
  if (!controller) return;
  for (auto& ref : controller->categoryList)
    if (auto* category = ref.get()) {
      category->checkLockStatus();
      category->checkSelected();
    }
}

}  // namespace game
