#pragma once
// One item button of the category screen: a hat, a colour, a tank ... by its
// id within its kind. Unlocked, a press selects it; locked, a press asks the
// menu for level and gold and, when paid, unlocks it for every seat.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pg {
class Sprite;
}

namespace game {

class CustomizationItem;

using unlockCompletionMethod = std::function<void(int)>;
using selectTriggerMethod = std::function<void(CustomizationItem&)>;
using priceCheck = std::function<bool(int level, int price)>;

class CustomizationItem : public pg::Behaviour {
 public:
  PG_COMPONENT(CustomizationItem)

  // Bound by the item's category when its seat controller initialises.
  unlockCompletionMethod _unlockCompleted;
  selectTriggerMethod _selectTriggered;
  priceCheck _priceCheck;

  int itemID = 0;
  int priceTag = 0;
  int levelTag = 0;
  pg::Ref<pg::GameObject> lockUI;
  pg::Ref<pg::GameObject> selectUI;
  std::vector<pg::Ref<pg::GameObject>> priceTexts, levelTexts;
  pg::Ref<pg::Sprite> colorSprite;  // found by setColor
  bool lockStatus = true;

  bool LockStatus() const { return lockStatus; }
  void LockStatus(bool locked) { lockStatus = locked; }

  void start() override;
  const pg::RoutineTable* routineTable() const override;

  void buttonUse();
  // Opens the item: no longer locked, its lock overlay hidden.
  void unlockItem();
  void selectItem();
  // The swatch of a colour item, the sprite on the first child of its first child.
  void setColor();
};

}  // namespace game
