#pragma once
// The hat screen's two reduced copies (thirteen hats), closed and committed by
// the menu while its third (Customization_3) or fourth (Customization_4) type
// tab is current, when the hat screen is on view. Their fields name the hat
// screen's own objects and their close check reads the hat screen's lock
// flags, so those tabs commit no locked hat; a committed hat beyond their
// thirteen shows none of their items.
#include <vector>

#include "customization/CustomizationScreen.h"

namespace game {

class ReducedHatScreen : public CustomizationScreen {
 public:
  static constexpr int kHatCount = 13;
  // The hat lists, thirteen each (hats 0 to 12).
  ObjectList Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  ObjectList Blue_formalar_1, Red_formalar_1, Green_formalar_1, Yellow_formalar_1;

  void awake() override;
  void start() override;
  const pg::RoutineTable* routineTable() const override;
  void openCustomize() override;

 protected:
  // The reduced table with this copy's type.
  static ScreenTable reducedTable(int customizationType);
  std::vector<bool>* lockFlags(int slot) override;
  void showItem(int slot, int hat, bool committed) override;
};

class Customization_3 : public ReducedHatScreen {
 public:
  PG_COMPONENT(Customization_3)
  const ScreenTable& table() const override;
};

class Customization_4 : public ReducedHatScreen {
 public:
  PG_COMPONENT(Customization_4)
  const ScreenTable& table() const override;
};

}  // namespace game
