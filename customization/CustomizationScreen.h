#pragma once
// The slot-screen core shared by the uniform screen (Customization), the hat
// screen (Customization_2) and its two reduced copies (Customization_3,
// Customization_4). Each screen shows one of the four seats' slots at a time
// (bluepivot, blueguard, redpivot, redguard = seats 1 to 4), browses that
// slot's items in a browse copy of its committed index ("sira_bluepivot2" for
// "sira_bluepivot"), buys locked items with gold, and settles the browse
// copies when a slot tab is pressed, when it closes and at the Start button.
//
// What differs between the screens is data, in one table per screen
// (ScreenTable), and how an item is shown on the figures (showItem).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace game {

class MenuController;

class CustomizationScreen : public pg::Behaviour {
 public:
  using ObjectRef = pg::Ref<pg::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // One row per screen.
  struct ScreenTable {
    const char* keyPrefix;    // "sira_": committed "sira_bluepivot", browsed "sira_bluepivot2"
    const char* lockPrefix;   // "formalarLockStatus": "formalarLockStatusBluePivot7"
    int storedRange;          // items the keys may name; a stored index outside 0..storedRange-1 reads as 0
    int lockRange;            // lock keys per slot: seeded, loaded and opened by a purchase
    const char* seedFlag;     // first-run flag of the lock keys; nullptr: the screen seeds none
    bool seedKeepsOpen;       // the seeding keeps keys already open (bought before the flag was set)
    int customizationType;    // the type tab it belongs to
    const char* typeTabSuffix;  // "_1": "customizationTypebutton_Forms_1"
    float typeTabScale, typeTabLitScale, seatPanelLitScale;
    bool levelGate;            // buying needs a level, shown by the badge
    bool tournamentCaption;    // the start button has a tournament caption
    bool botMarkers;           // opening sets the menu's bot-difficulty markers
    bool everySeatPanelForOne;  // one-person play shows all four seat panels
    bool bracketOnClose;       // a close in a tournament raises the bracket
    int seatCountOnType;       // a close on this type reopens the seat-count panel...
    bool seatCountNeedsMultiSeatList;  // ...only from the two-to-four-player list
    bool commitsTakeBackLocked;  // Start and commit-and-close wear no locked item
  };
  virtual const ScreenTable& table() const = 0;

  // --- scene data (the editor's values) -------------------------------------------
  std::string currentStartStatus;  // the menu's openers write "1", which allows Start
  ObjectRef customizeMainPanelObj;
  ObjectRef levelLockObj;          // the level badge, one for the four slots
  std::vector<int> levelLockList;  // level each item needs
  pg::AnimationCurve easeCurveIn, easeCurveOut;
  ObjectRef _1playerStartButton;
  ObjectRef BUYCURRENTFORMbluepivot, BUYCURRENTFORMblueguard, BUYCURRENTFORMredpivot, BUYCURRENTFORMredguard;
  ObjectRef priceBUYCURRENTFORMbluepivot, priceBUYCURRENTFORMblueguard, priceBUYCURRENTFORMredpivot,
      priceBUYCURRENTFORMredguard;
  std::vector<std::string> formaFiyatListesiGold;  // price texts
  std::vector<int> formaFiyatListesiGoldint;       // prices in gold
  int customizeRange = 0;                          // number of items, taken at creation
  ObjectRef bluepivotTab, blueguardTab, redpivotTab, redguardTab;
  ObjectRef dummybluepivot, dummyblueguard, dummyredpivot, dummyredguard;  // slot displays
  ObjectRef bluepivotChangeArrows, blueguardChangeArrows, redpivotChangeArrows, redguardChangeArrows;
  ObjectRef bluepivot_Counterform, blueguard_Counterform, redpivot_Counterform, redguard_Counterform;
  ObjectList playerLocalCustObjs, playerNamesInputObj, playerBotNamesInputObj;
  ObjectRef startNormalLabel, startChampionshipLabel, custLabel_DoneCust, startTournamentLabel;
  ObjectRef BackgroundBlue;
  std::vector<pg::Color> custBgColors;
  pg::TweenHandle t1, t2;  // the badge's running scale and colour tweens
  float standartLevelLockObjAnimTime = 0.15f;
  pg::Vec3 standartLevelLockObjScale{1.292364f, 1.292364f, 1.292364f};
  pg::Ref<MenuController> m;

  // --- handlers -----------------------------------------------------------------------
  void awake() override;
  void start() override;
  const pg::RoutineTable* routineTable() const override;

  // Seeds the lock keys on a fresh store, else loads the lock flags from them.
  pg::Routine setet();

  virtual void openCustomize();
  void checkCustTypeButtons();
  // The slot tabs.
  void bluepivot() { slotTab(0); }
  void blueguard() { slotTab(1); }
  void redpivot() { slotTab(2); }
  void redguard() { slotTab(3); }
  // The close check: an open browsed item is committed, a locked one dropped.
  void formakontrol();
  void closeCustomize();
  // The menu's start paths: commits the browsed items.
  void closeCustomizeStartGame();
  void successcloseCustomize();
  pg::Routine closeCustomizenum();
  pg::Routine successCloseCustomizenum();
  pg::Routine panelDeaktif(pg::GameObject* g);
  void BlueCustomPanelIn();
  void BlueCustomPanelOut();
  void RedCustomPanelIn() {}
  void RedCustomPanelOut() {}
  void externalLockerControl();

  // Slot refresh: the committed item on the slot's figures, the badge for the browsed one.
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
  // Committed-item appliers.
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
  // After a purchase: the slot's committed item opens in all four slots.
  void bluepivot_StatusBuy() { unlockCommitted(0); }
  void blueguard_StatusBuy() { unlockCommitted(1); }
  void redpivot_StatusBuy() { unlockCommitted(2); }
  void redguard_StatusBuy() { unlockCommitted(3); }
  void levelLockScaleAnim();

  // The objects of one slot, in seat order (the scene builders set them through it too).
  struct SlotObjects {
    const char* name;      // "bluepivot"
    const char* lockWord;  // "BluePivot"
    ObjectRef CustomizationScreen::*display;
    ObjectRef CustomizationScreen::*tab;
    ObjectRef CustomizationScreen::*arrows;
    ObjectRef CustomizationScreen::*counter;
    ObjectRef CustomizationScreen::*buyObject;
    ObjectRef CustomizationScreen::*priceLabel;
  };
  static const std::array<SlotObjects, 4>& slotObjects();

  // "sira_bluepivot" / "sira_bluepivot2" of this screen.
  std::string committedKey(int slot) const;
  std::string browseKey(int slot) const;
  // "formalarLockStatusBluePivot12" for slot 0 and item 12 on the uniform screen.
  std::string lockKeyOf(int slot, int item) const;
  virtual bool locked(int slot, int item) const;
  // The stored index as an item: itself within the stored range, else 0.
  int itemOf(int storedIndex) const;

 protected:
  // The slot's in-memory lock flags (true = locked).
  virtual std::vector<bool>* lockFlags(int slot) = 0;
  const std::vector<bool>* lockFlags(int slot) const { return const_cast<CustomizationScreen*>(this)->lockFlags(slot); }
  // Shows `item` on the slot's figures: the committed one on all of them, a
  // browsed one on the preview. An item the lists do not hold shows nothing.
  virtual void showItem(int slot, int item, bool committed) = 0;
  // Before the committed refresh of the four slots.
  virtual void readCommittedCopies() {}
  MenuController* menu() const { return m.get(); }
  void refreshSlot(int slot);
  void applyCommitted(int slot);

 private:
  void slotTab(int slot);
  void browse(int slot, int step);
  void browseCounter(int slot);
  void buyForm(int slot);
  void unlockCommitted(int slot);
  void levelBadge(int slot, int item);
  void writeCounter(int slot, int storedIndex);
  void readCommittedAndRefreshAll();
  void showBuyObjectOf(int slot);  // -1: none
  void showStartButton();
  void startCaptions();
  void hideSlotsForClose();
  // A screen with this panel opened after the given opening (a type tab
  // reopens the hat screen whose close is still running).
  bool panelReopenedSince(uint64_t opening) const;
  static uint64_t openings_;  // counts every opening, in order
  void commitBrowsed(bool takeBackLocked);
  int storedIndex(const std::string& key) const;
  int requiredLevel(int item) const;
  int price(int item) const;
  uint64_t openedAs_ = 0;  // this screen's last opening
  using SlotField = ObjectRef CustomizationScreen::* SlotObjects::*;
  pg::GameObject* slotObject(int slot, SlotField which) const {
    return (this->*(slotObjects()[static_cast<size_t>(slot)].*which)).get();
  }
};

// Appends the named entries of a screen's four empty opponent-form operations.
template <class Screen>
void addOpponentFormEntries(pg::RoutineTable& t) {
  for (auto e : {pg::entry("foundOppForms", &Screen::foundOppForms),
                 pg::entry("randomCustFormsNormal", &Screen::randomCustFormsNormal),
                 pg::entry("randomCustFormsMulti", &Screen::randomCustFormsMulti),
                 pg::entry("randomCustFormsTournament", &Screen::randomCustFormsTournament)})
    t.push_back(e);
}

// The four seats' slot names in key order.
inline constexpr const char* kCustomizationSlots[4] = {"bluepivot", "blueguard", "redpivot", "redguard"};

}  // namespace game

// The screens, which the menu reaches through this header as well.
#include "customization/Customization.h"
#include "customization/Customization_2.h"
#include "customization/ReducedHatScreen.h"
