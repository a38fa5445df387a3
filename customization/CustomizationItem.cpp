/*
 * Handles a press on an item button and shows the item's price, level, lock and swatch. The item
 * stores nothing itself: it calls the functions its category has bound, and the category calls
 * unlockItem back once the purchase is recorded. Until they are bound, a press selects and buys
 * nothing.
 */
#include "customization/CustomizationItem.h"

#include <string>

#include "customization/CustomizationColorData.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Sprite.h"

namespace game {

const pg::RoutineTable* CustomizationItem::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("buttonUse", &CustomizationItem::buttonUse),
      pg::entry("selectItem", &CustomizationItem::selectItem),
  };
  return &table;
}

void CustomizationItem::start() {
  for (auto& label : priceTexts) ui::setText(label.get(), std::to_string(priceTag));
  for (auto& label : levelTexts) ui::setText(label.get(), std::to_string(levelTag));
}

void CustomizationItem::buttonUse() {
  // Buying and wearing take two presses: the first pays and opens a locked item, the next one
  // finds lockStatus false and selects it.
  if (!lockStatus) {
    if (_selectTriggered) _selectTriggered(*this);
    return;
  }
  if (!_priceCheck) {
    pg::logLine("CustomizationItem::buttonUse: item ", itemID, " has no price check bound");
    return;
  }
  // The check has taken the gold when it passes; the item opens but is not worn yet.
  if (_priceCheck(levelTag, priceTag) && _unlockCompleted) _unlockCompleted(itemID);
}

void CustomizationItem::unlockItem() {
  lockStatus = false;
  if (auto* lock = lockUI.get()) lock->setActive(false);
}

void CustomizationItem::selectItem() {
  if (_selectTriggered) _selectTriggered(*this);
}

void CustomizationItem::setColor() {
  // Each level is tested before going deeper, so an item without the nested children ends with a
  // null colorSprite and a log line.
  pg::Transform* frame = transform().childCount() > 0 ? transform().getChild(0) : nullptr;
  pg::Transform* swatch = frame && frame->childCount() > 0 ? frame->getChild(0) : nullptr;
  colorSprite = swatch ? swatch->gameObject().getComponent<pg::Sprite>() : nullptr;
  if (auto* sprite = colorSprite.get())
    sprite->color = CustomizationColorData::getColorData(itemID);
  else
    pg::logLine("CustomizationItem::setColor: colour item ", itemID, " has no swatch sprite");
}

}  // namespace game
