#pragma once
// One seat's part of the category screen (seat playerNo, 1 to 4): its
// categories, the defaults of the store keys, and the reading and writing of
// its selections and of the shared unlock lists.
#include <optional>
#include <string>
#include <vector>

#include "customization/CustomizationType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class CustomizationCategory;
class CustomizationScreenController;
class MenuController;

class CustomizationController : public pg::Behaviour {
 public:
  PG_COMPONENT(CustomizationController)

  int playerNo = 1;
  std::vector<pg::Ref<CustomizationCategory>> categoryList;
  pg::Ref<CustomizationScreenController> _mainController;  // set by the screen when it opens
  pg::Ref<MenuController> _menuController;                 // found by init

  // Writes the missing default keys, then binds and refreshes every category.
  void init();
  // The kind's unlocked ids in stored order; a piece that is no number is
  // skipped with an error line and the others are kept.
  std::vector<int> getUnlockedList(customizationType type) const;
  void saveUnlockData(customizationType type, const std::vector<int>& ids);
  // Stores the seat's choice; a colour held by another seat is swapped with it.
  void saveSelectData(int id, customizationType type);
  static std::string formatSetter(const std::vector<int>& ids);
  // The seat's stored id of the kind; a key without a number is no
  // selection, except in the colour kind, where it reads as the seat's own colour.
  std::optional<int> getSelectedItem(customizationType type) const;
  // Seat k's colour id (the same fallback).
  int colorOfSeat(int seat) const;
};

}  // namespace game
