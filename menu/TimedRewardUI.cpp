/*
 * Fills one entry of the choice list from its reward, which must be assigned before Initialize
 * runs.
 */
#include "menu/TimedRewardUI.h"

#include "menu/MenuWidgets.h"
#include "platform/ui/Sprite.h"

namespace game {

void TimedRewardUI::remapReferences(const pg::CloneMap& map) {
  for (auto* r : {&textReward, &textUnit, &imageReward, &button}) map.remap(*r);
}

void TimedRewardUI::Initialize() {
  ui::setText(textUnit.get(), reward.unit);
  // An amount below 1 leaves the label's existing text in place, as an empty sprite name does the
  // picture.
  if (reward.reward >= 1) ui::setText(textReward.get(), std::to_string(reward.reward));
  if (auto* img = imageReward.get())
    if (auto* s = img->getComponent<pg::Sprite>(); s && !reward.sprite.empty()) s->spriteName = reward.sprite;
}

}  // namespace game
