#pragma once
// The uniform screen, on the menu's "Scene" beside the menu controller: forty
// uniforms per seat slot (bluepivot, blueguard, redpivot, redguard = seats 1
// to 4), their lock flags in the store and in four arrays, browsing with a
// preview, and buying a locked uniform with gold once the level allows, which
// opens it for every slot.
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
#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"

namespace pg {
class Texture2D;
}

namespace game {

class MenuController;

class Customization : public CustomizationScreen {
 public:
  PG_COMPONENT(Customization)
  using ObjectRef = pg::Ref<pg::GameObject>;
  using ObjectList = std::vector<ObjectRef>;
  using Texture = std::shared_ptr<pg::Texture2D>;

  // The lock keys and the seeding cover this many uniforms per slot.
  static constexpr int kLockKeysPerSlot = 40;

  // --- scene data (the editor's values) -------------------------------------------
  ObjectRef levelLockObj;             // the level badge, a label shared by the four slots
  std::vector<int> levelLockList;     // level each uniform needs
  pg::AnimationCurve easeCurveIn, easeCurveOut;
  ObjectRef _1playerStartButton;
  ObjectRef BUYCURRENTFORMbluepivot, BUYCURRENTFORMblueguard, BUYCURRENTFORMredpivot, BUYCURRENTFORMredguard;
  ObjectRef priceBUYCURRENTFORMbluepivot, priceBUYCURRENTFORMblueguard, priceBUYCURRENTFORMredpivot,
      priceBUYCURRENTFORMredguard;
  // Uniform textures by index per seat colour; the Red, Green and Yellow
  // lists are rebuilt from the Blue one when the component is created.
  std::vector<Texture> Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  Texture Red_forma1, Green_forma1, Yellow_forma1;
  // Locked (true) per uniform and slot.
  std::vector<bool> formalarLockStatusBluePivot, formalarLockStatusBlueGuard, formalarLockStatusRedPivot,
      formalarLockStatusRedGuard;
  std::vector<std::string> formaFiyatListesiGold;  // price texts
  std::vector<int> formaFiyatListesiGoldint;       // prices in gold
  int customizeRange = 0;                          // length of Blue_formalar, taken at creation
  ObjectRef bluepivotTab, blueguardTab, redpivotTab, redguardTab;
  ObjectRef dummybluepivot, dummyblueguard, dummyredpivot, dummyredguard;          // slot displays
  ObjectRef dummybluepivot_, dummyblueguard_, dummyredpivot_, dummyredguard_;      // preview figures
  ObjectRef dummybluepivot_2, dummyblueguard_2, dummyredpivot_2, dummyredguard_2;  // committed-uniform figures
  ObjectRef bluepivotChangeArrows, blueguardChangeArrows, redpivotChangeArrows, redguardChangeArrows;
  ObjectRef bluepivot_Counterform, blueguard_Counterform, redpivot_Counterform, redguard_Counterform;
  ObjectRef customizemainlabel, customizemainlabel2, customizemainlabel3, customizemainlabel4;
  ObjectRef BackgroundBlue, BackgroundRed;
  std::array<pg::Vec3, 4> startDummyPositions{};
  pg::Color blueColor = pg::Color::rgb255(52, 164, 201);
  pg::Color redColor = pg::Color::rgb255(231, 29, 29);
  // Copies of the committed indexes, refreshed at start and by the close check.
  int sira_bluepivot = 0, sira_blueguard = 0, sira_redpivot = 0, sira_redguard = 0;
  ObjectList goldBarLabels;
  pg::Ref<MenuController> m;
  std::vector<int> oppFoundedForms1, oppFoundedForms2;
  ObjectList blueMenuPlayers, redMenuPlayers, greenMenuPlayers, yellowMenuPlayers;
  ObjectList playerLocalCustObjs, playerNamesInputObj, playerBotNamesInputObj;
  ObjectRef startNormalLabel, startChampionshipLabel, custLabel_DoneCust, startTournamentLabel;
  std::vector<pg::Color> custBgColors;
  pg::TweenHandle t1, t2;  // the badge's running scale and colour tweens
  float standartLevelLockObjAnimTime = 0.15f;
  pg::Vec3 standartLevelLockObjScale{1.292364f, 1.292364f, 1.292364f};

  // --- handlers ------------------------------------------------------------------------
  void awake() override;
  void start() override;
  const pg::RoutineTable* routineTable() const override;
  const char* keyPrefix() const override { return "sira_"; }
  int customizationType() const override { return 0; }

  // Seeds the lock keys on a fresh store, else loads the lock arrays from them.
  pg::Routine setet();

  // Slot refresh: every figure of the slot in the committed uniform, the badge for the browsed one.
  void bluepivotStart() { refreshSlot(0); }
  void blueguardStart() { refreshSlot(1); }
  void redpivotStart() { refreshSlot(2); }
  void redguardStart() { refreshSlot(3); }
  // The arrows.
  void bluepivotRight() { browse(0, +1); }
  void blueguardRight() { browse(1, +1); }
  void redpivotRight() { browse(2, +1); }
  void redguardRight() { browse(3, +1); }
  void bluepivotLeft() { browse(0, -1); }
  void blueguardLeft() { browse(1, -1); }
  void redpivotLeft() { browse(2, -1); }
  void redguardLeft() { browse(3, -1); }
  // Committed-uniform appliers.
  void sirabluepivot() { applyCommitted(0); }
  void sirablueguard() { applyCommitted(1); }
  void siraredpivot() { applyCommitted(2); }
  void siraredguard() { applyCommitted(3); }
  // Browse counters.
  void sirabluepivot2() { browseCounter(0); }
  void sirablueguard2() { browseCounter(1); }
  void siraredpivot2() { browseCounter(2); }
  void siraredguard2() { browseCounter(3); }
  // The buy buttons.
  void BuyFormbluepivot() { buyForm(0); }
  void BuyFormblueguard() { buyForm(1); }
  void BuyFormredpivot() { buyForm(2); }
  void BuyFormredguard() { buyForm(3); }
  // After a purchase: the slot's committed uniform opens in all four slots.
  void bluepivot_StatusBuy() { unlockCommitted(0); }
  void blueguard_StatusBuy() { unlockCommitted(1); }
  void redpivot_StatusBuy() { unlockCommitted(2); }
  void redguard_StatusBuy() { unlockCommitted(3); }

  void levelLockScaleAnim();
  // The close check: an open browsed uniform is committed, a locked one dropped.
  void formakontrol();

  void openCustomize() override;
  // Commits the browsed uniforms that are open; a locked one is taken back.
  void closeCustomizeStartGame() override;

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
  bool locked(int slot, int uniform) const;

 protected:
  void closeCheck() override { formakontrol(); }

 private:
  void refreshSlot(int slot);
  void browse(int slot, int step);
  void applyCommitted(int slot);
  void browseCounter(int slot);
  void buyForm(int slot);
  void unlockCommitted(int slot);
  void levelBadge(int slot, int uniform);
  void writeCounter(int slot, int storedIndex);
  void readCommittedAndRefreshAll();
  void showBuyObjectOf(int slot);  // -1: none
  void showStartButton();
  // The stored index as a uniform: itself when in the list, else 0.
  int uniformOf(int storedIndex) const;
  int storedIndex(const std::string& key) const;
  const Texture* textureOf(int slot, int uniform) const;
  int requiredLevel(int uniform) const;
  int price(int uniform) const;
};

}  // namespace game
