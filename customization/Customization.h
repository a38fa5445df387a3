#pragma once
// The uniform screen, on the menu's "Scene" beside the menu controller: forty
// uniforms per seat slot, worn as a texture by the slot's preview figure, its
// committed-uniform figure and the seat's figures on the seat-count panel.
//
// Store keys: the committed uniform "sira_<slot>", the browsed one
// "sira_<slot>2", the lock flags "formalarLockStatus<Slot><i>" (1 locked,
// 0 or missing open) seeded once behind "FirstLogin".
//
// A stored index outside the uniform list reads as uniform 0, so no key a
// player or an older version left behind ever indexes past an array.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "customization/CustomizationScreen.h"
#include "platform/core/Math.h"

namespace pg {
class Texture2D;
}

namespace game {

class Customization : public CustomizationScreen {
 public:
  PG_COMPONENT(Customization)
  using Texture = std::shared_ptr<pg::Texture2D>;

  // The lock keys and the seeding cover this many uniforms per slot.
  static constexpr int kLockKeysPerSlot = 40;

  // --- scene data (the editor's values) -------------------------------------------
  // Uniform textures by index per seat colour; the Red, Green and Yellow
  // lists are rebuilt from the Blue one when the component is created.
  std::vector<Texture> Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  Texture Red_forma1, Green_forma1, Yellow_forma1;
  // Locked (true) per uniform and slot.
  std::vector<bool> formalarLockStatusBluePivot, formalarLockStatusBlueGuard, formalarLockStatusRedPivot,
      formalarLockStatusRedGuard;
  ObjectRef dummybluepivot_, dummyblueguard_, dummyredpivot_, dummyredguard_;      // preview figures
  ObjectRef dummybluepivot_2, dummyblueguard_2, dummyredpivot_2, dummyredguard_2;  // committed-uniform figures
  ObjectRef BackgroundRed;
  std::array<pg::Vec3, 4> startDummyPositions{};
  pg::Color blueColor = pg::Color::rgb255(52, 164, 201);
  pg::Color redColor = pg::Color::rgb255(231, 29, 29);
  // Copies of the committed indexes, refreshed at start and by the close check.
  int sira_bluepivot = 0, sira_blueguard = 0, sira_redpivot = 0, sira_redguard = 0;
  ObjectList goldBarLabels;
  std::vector<int> oppFoundedForms1, oppFoundedForms2;
  ObjectList blueMenuPlayers, redMenuPlayers, greenMenuPlayers, yellowMenuPlayers;
  ObjectRef customizemainlabel, customizemainlabel2, customizemainlabel3, customizemainlabel4;

  // --- handlers ------------------------------------------------------------------------
  void awake() override;
  void start() override;
  const pg::RoutineTable* routineTable() const override;
  const ScreenTable& table() const override;

  // Random uniforms for the opponents of an online match.
  void foundOppForms(int oppCount);
  void randomCustFormsNormal() {}
  void randomCustFormsMulti() {}
  void randomCustFormsTournament() {}

  // What each slot uses, one row per slot in seat order (the scene builder
  // sets the slots' objects through it as well).
  struct Slot {
    const char* name;          // "bluepivot"
    const char* committedKey;  // "sira_bluepivot"
    const char* browseKey;     // "sira_bluepivot2"
    const char* lockPrefix;    // "formalarLockStatusBluePivot"
    std::vector<Texture> Customization::*textures;
    std::vector<bool> Customization::*locks;
    int Customization::*committedCopy;
    ObjectRef Customization::*display;
    ObjectRef Customization::*preview;
    ObjectRef Customization::*second;
    ObjectList Customization::*menuFigures;
    ObjectRef Customization::*arrows;
    ObjectRef Customization::*counter;
    ObjectRef Customization::*buyObject;
    ObjectRef Customization::*priceLabel;
  };
  static const std::array<Slot, 4>& slots();

  // "formalarLockStatusBluePivot12" for slot 0 and uniform 12.
  static std::string lockKey(int slot, int uniform);

 protected:
  std::vector<bool>* lockFlags(int slot) override;
  void showItem(int slot, int uniform, bool committed) override;
  void readCommittedCopies() override;

 private:
  const Texture* textureOf(int slot, int uniform) const;
};

}  // namespace game
