#pragma once
// The hat screen, on the menu's "Scene" beside the uniform screen: twenty hats
// per seat slot (hat 0 open from the first run), shown one at a time on the
// slot's preview figure; the committed one also on the seat's figure of the
// seat-count panel. The mini-game scenes put the committed hats on the
// ragdolls.
//
// Store keys: the committed hat "sira2_<slot>", the browsed one
// "sira2_<slot>2", the lock flags "sapkalarLockStatus<Slot><i>" (1 locked)
// seeded once behind "FirstLogin_Hats". A stored hat outside 0 to 19 reads
// as hat 0.
#include <vector>

#include "customization/CustomizationScreen.h"

namespace game {

class Customization_2 : public CustomizationScreen {
 public:
  PG_COMPONENT(Customization_2)
  static constexpr int kHatCount = 20;

  // --- scene data -------------------------------------------------------------------
  // The hats on each slot's preview figure, and on the seat's menu figure.
  ObjectList Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  ObjectList Blue_formalar_1, Red_formalar_1, Green_formalar_1, Yellow_formalar_1;
  // Locked (true) per hat and slot; every test of the screen reads these.
  std::vector<bool> sapkalarLockStatusBluePivot, sapkalarLockStatusBlueGuard, sapkalarLockStatusRedPivot,
      sapkalarLockStatusRedGuard;

  void awake() override;
  const ScreenTable& table() const override;
  const pg::RoutineTable* routineTable() const override;
  void foundOppForms(int) {}
  void randomCustFormsNormal() {}
  void randomCustFormsMulti() {}
  void randomCustFormsTournament() {}

  // Per slot in seat order: the preview and menu-figure hat lists and the lock flags.
  struct HatSlot {
    ObjectList Customization_2::*preview;
    ObjectList Customization_2::*menuFigure;
    std::vector<bool> Customization_2::*locks;
  };
  static const HatSlot& hatSlot(int slot);

  // The slot's lock flags (true = locked).
  std::vector<bool>* lockFlags(int slot) override;

 protected:
  void showItem(int slot, int hat, bool committed) override;
  // The reduced screens show and test hats beyond their thirteen through this screen.
  friend class ReducedHatScreen;
};

// Hides every hat of the lists and shows the one at `hat` in each; a hat the
// list does not hold shows none.
void showOneHat(int hat, const std::vector<pg::Ref<pg::GameObject>>& list);

}  // namespace game
