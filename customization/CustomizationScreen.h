#pragma once
// What the menu uses of the customization screens: the uniform screen
// (Customization), the hat screen (Customization_2) and its two reduced copies
// (Customization_3, Customization_4). Each edits browse copies of the four
// seats' committed indexes ("sira_bluepivot2" for "sira_bluepivot") and
// commits them on close or at the Start button.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class MenuController;

class CustomizationScreen : public pg::Behaviour {
 public:
  std::string currentStartStatus;
  pg::Ref<pg::GameObject> customizeMainPanelObj;

  virtual void openCustomize();
  void closeCustomize();
  virtual void closeCustomizeStartGame();
  const pg::RoutineTable* routineTable() const override;

  // "sira_" for uniforms, "sira2_" for hats.
  virtual const char* keyPrefix() const = 0;
  // The "customizationType" after which this screen's close reopens the seat-count panel.
  virtual int customizationType() const = 0;
  virtual bool opensFromMenu() const { return true; }

 protected:
  // What closing does with the browsed items; without item locks every
  // browsed choice is committed.
  virtual void closeCheck() { closeCustomizeStartGame(); }
  pg::Routine afterClose();
  MenuController* menu() const;
};

class Customization_2 : public CustomizationScreen {
 public:
  PG_COMPONENT(Customization_2)
  const char* keyPrefix() const override { return "sira2_"; }
  int customizationType() const override { return 1; }
};

// The reduced copies: closed by the menu for types 2 and 3, never opened.
class Customization_3 : public CustomizationScreen {
 public:
  PG_COMPONENT(Customization_3)
  const char* keyPrefix() const override { return "sira2_"; }
  int customizationType() const override { return 2; }
  bool opensFromMenu() const override { return false; }
};

class Customization_4 : public CustomizationScreen {
 public:
  PG_COMPONENT(Customization_4)
  const char* keyPrefix() const override { return "sira2_"; }
  int customizationType() const override { return 3; }
  bool opensFromMenu() const override { return false; }
};

// The four seats' slot names in key order.
inline constexpr const char* kCustomizationSlots[4] = {"bluepivot", "blueguard", "redpivot", "redguard"};

}  // namespace game

// The uniform screen, which the menu reaches through this header as well.
#include "customization/Customization.h"
