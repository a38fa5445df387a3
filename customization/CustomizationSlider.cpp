/*
 * Exposes buttonUse by name through the routine table; a press then opens the row of sliderType on
 * the linked screen, if any.
 */
#include "customization/CustomizationSlider.h"

#include "customization/CustomizationScreenController.h"

namespace game {

const pg::RoutineTable* CustomizationSlider::routineTable() const {
  static const pg::RoutineTable table{pg::entry("buttonUse", &CustomizationSlider::buttonUse)};
  return &table;
}

void CustomizationSlider::buttonUse() {
  if (auto* screen = _screenController.get()) screen->openSlider(sliderType);
}

}  // namespace game
