#pragma once
// A row of one seat and kind on the category screen; on a kind button the
// same component opens its kind's row.
#include "customization/CustomizationType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class CustomizationScreenController;

class CustomizationSlider : public pg::Behaviour {
 public:
  PG_COMPONENT(CustomizationSlider)

  int playerNo = 1;
  customizationType sliderType = customizationType::color;
  pg::Ref<CustomizationScreenController> _screenController;

  const pg::RoutineTable* routineTable() const override;
  void buttonUse();
};

}  // namespace game
