/*
 * Connects a list of items to the seat controller and the menu through callbacks, then brings
 * their lock overlays and selection markers in line with the store. A press on an item comes back
 * through these callbacks to selectItem or unlockItem, which save through the controller. The
 * controller has to set _controller before it calls initialize, since the menu is taken from it
 * there.
 */
#include "customization/CustomizationCategory.h"

#include <algorithm>

#include "customization/CustomizationController.h"
#include "customization/CustomizationItem.h"
#include "menu/MenuController.h"
#include "platform/core/Log.h"

namespace game {

void CustomizationCategory::initialize() {
  pg::Ref<CustomizationCategory> self(this);
  pg::Ref<MenuController> menu = _controller ? _controller->_menuController : nullptr;
  for (auto& ref : itemList) {
    auto* item = ref.get();
    if (!item) continue;
    // The callbacks hold a Ref and test it, so they do nothing once the category is gone.
    item->_unlockCompleted = [self](int id) {
      if (self) self->unlockItem(id);
    };
    item->_selectTriggered = [self](CustomizationItem& chosen) {
      if (self) self->selectItem(chosen);
    };
    item->_priceCheck = [menu](int level, int price) {
      if (menu) return menu->checkLevel(level, price);
      pg::logLine("CustomizationItem: no menu to buy from");
      return false;
    };
    if (type == customizationType::color) item->setColor();
  }
  // Both steps need the controller; without one the items stay as they are.
  checkLockStatus();
  checkSelected();
}

void CustomizationCategory::checkLockStatus() {
  if (auto* c = _controller.get()) unlockedItems = c->getUnlockedList(type);
  updateLockStatuses();
}

// Only opens items: one whose id has left the list is not locked again here.
void CustomizationCategory::updateLockStatuses() {
  for (auto& ref : itemList)
    if (auto* item = ref.get();
        item && std::find(unlockedItems.begin(), unlockedItems.end(), item->itemID) != unlockedItems.end())
      item->unlockItem();
}

void CustomizationCategory::checkSelected() {
  auto* c = _controller.get();
  if (!c) return;
  const auto selected = c->getSelectedItem(type);
  if (!selected) return;
  for (auto& ref : itemList)
    if (auto* item = ref.get(); item && item->itemID == *selected) selectItem(*item);
}

// Clearing every marker first leaves one lit. checkSelected also comes through here, so restoring
// a selection writes it to the store again.
void CustomizationCategory::selectItem(CustomizationItem& item) {
  deselectAll();
  if (auto* marker = item.selectUI.get()) marker->setActive(true);
  if (auto* c = _controller.get()) c->saveSelectData(item.itemID, type);
}

void CustomizationCategory::deselectAll() {
  for (auto& ref : itemList)
    if (auto* item = ref.get())
      if (auto* marker = item->selectUI.get()) marker->setActive(false);
}

void CustomizationCategory::unlockItem(int id) {
  auto* c = _controller.get();
  if (!c) return;
  // With 1 and 2 held, unlocking 5 stores "1,2,5"; the list is then read back and the item opened
  // from it.
  unlockedItems.push_back(id);
  c->saveUnlockData(type, unlockedItems);
  checkLockStatus();
}

CustomizationItem* CustomizationCategory::findByID(int id) const {
  for (auto& ref : itemList)
    if (auto* item = ref.get(); item && item->itemID == id) return item;
  return nullptr;
}

}  // namespace game
