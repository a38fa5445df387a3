#pragma once
// The hat screen's two reduced copies: the first thirteen hats, no level gate,
// badge or tournament caption. The menu closes and commits through them while
// its third (Customization_3) or fourth (Customization_4) type tab is current,
// when the hat screen is on view; the menu's openers open the hat screen, so
// only their own tests open them.
//
// They seed the hat lock keys of hats 0 to 12 behind "FirstLogin_2" and keep
// lock flags of their own, loaded at the menu's start and changed only by
// their own purchases. A hat beyond their thirteen (the hat screen commits up
// to 19) is tested and shown through the hat screen, so a close on their tabs
// commits no locked hat and a committed hat 13 to 19 stays on the figures.
#include <vector>

#include "customization/CustomizationScreen.h"

namespace game {

class Customization_2;

class ReducedHatScreen : public CustomizationScreen {
 public:
  static constexpr int kHatCount = 13;
  // The hat lists, thirteen each (hats 0 to 12).
  ObjectList Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  ObjectList Blue_formalar_1, Red_formalar_1, Green_formalar_1, Yellow_formalar_1;
  // Locked (true) per hat and slot, hats 0 to 12.
  std::vector<bool> sapkalarLockStatusBluePivot, sapkalarLockStatusBlueGuard, sapkalarLockStatusRedPivot,
      sapkalarLockStatusRedGuard;

  void awake() override;
  const pg::RoutineTable* routineTable() const override;
  bool locked(int slot, int hat) const override;
  void foundOppForms(int) {}
  void randomCustFormsNormal() {}
  void randomCustFormsMulti() {}
  void randomCustFormsTournament() {}

 protected:
  // The reduced table with this copy's type.
  static ScreenTable reducedTable(int customizationType);
  std::vector<bool>* lockFlags(int slot) override;
  void showItem(int slot, int hat, bool committed) override;

 private:
  Customization_2* hatScreen() const;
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
