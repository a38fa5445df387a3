#pragma once
// One seat's items of one kind: binds the items to the seat controller and
// the menu, shows which are unlocked (shared by every seat) and which one
// the seat wears.
#include <vector>

#include "customization/CustomizationType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class CustomizationController;
class CustomizationItem;

class CustomizationCategory : public pg::Behaviour {
 public:
  PG_COMPONENT(CustomizationCategory)

  pg::Ref<CustomizationController> _controller;
  customizationType type = customizationType::hat;
  std::vector<pg::Ref<CustomizationItem>> itemList;
  std::vector<int> unlockedItems;

  void initialize();
  // Rereads the kind's unlock list from the store and opens the items on it.
  void checkLockStatus();
  // Selects the items with the seat's stored id of the kind.
  void checkSelected();
  void updateLockStatuses();
  void unlockItem(int id);
  void selectItem(CustomizationItem& item);
  void deselectAll();
  CustomizationItem* findByID(int id) const;
};

}  // namespace game
