#pragma once
// The experience level: the progress inside the level in "sonXpDegeri" (a
// float, 1.0 is a whole level), the level in "sonLevelDegeri", the labels and
// bars that show them, and the level-up that pays the old level x 100 gold.
// One Level sits beside MenuController in the menu and beside GameController
// on "_Scene" in every mini-game scene.
//
// In a mini-game scene a grant goes through the match controller on "_Scene":
// xpHandlerInGame calls its levelBonusSoundInstant, and a level-up its
// GoldVerExternal(gold) and levelUpSoundInstant (called by name, so
// GameController lists those three in its routine table).
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class MenuController;

inline constexpr const char* kLevelKey = "sonLevelDegeri";
inline constexpr const char* kXpKey = "sonXpDegeri";
inline constexpr const char* kGiftKey = "currentGiftCount";
inline constexpr const char* kLevelSeededKey = "oneTimePrefForLevelSystem";

class Level : public pg::Behaviour {
 public:
  PG_COMPONENT(Level)

  // One display set: the level label and its shadow, the progress label
  // ("25/100") and its shadow, and the progress bar (a slider whose value is
  // the fraction). Empty entries are skipped.
  struct DisplaySet {
    pg::Ref<pg::GameObject> levelText, levelTextShad, levelXpAmounth, levelXpAmounthShad, levelXpSlideObj;
  };

  // Set 0 is the main set (every scene); sets 1-5 are the other menu screens.
  std::array<DisplaySet, 6> displays;
  pg::Ref<MenuController> menuController;    // set by the menu scene
  pg::Ref<pg::Component> gameController;     // found on "_Scene" outside the menu

  void awake() override;
  void start() override;

  // Menu grant (levels); the keys, and a level-up's gold grant, are updated
  // before it returns.
  void xpHandler(float amount);
  // Mini-game grant.
  void xpHandlerInGame(float amount);
  // Labels and bars from the stored values.
  void LevelScreenUpdateCheck();
  // Labels only (the bars are left to running transitions).
  void LevelScreenUpdate();

  pg::Routine xpHandlerNum(float amount);
  pg::Routine xpHandlerNumInGame(float amount);
  const pg::RoutineTable* routineTable() const override;

  // "25/100" for 0.25; a progress of 1.3 reads "130/100".
  static std::string progressText(float progress);

 private:
  pg::Routine grant(float amount, bool inMenu);
  // The first-run values, once per install ("oneTimePrefForLevelSystem").
  void seedFirstRun();
  int displaySetCount() const;
  void refresh(bool withBars);
  void setBar(const DisplaySet& d, float value);
  void moveBar(const DisplaySet& d, float to, float seconds);
  void punchBarParent(const DisplaySet& d);
};

}  // namespace game
