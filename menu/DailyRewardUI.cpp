/*
 * Fills one day's tile from its reward and paints it by its state. The owner sets day and reward
 * before Initialize, and state before each Refresh.
 */
#include "menu/DailyRewardUI.h"

#include "menu/MenuWidgets.h"
#include "platform/ui/Sprite.h"

namespace game {

void DailyRewardUI::awake() {
  if (auto* bg = imageRewardBackground.get()) colorUnclaimed = ui::color(bg);
}

void DailyRewardUI::remapReferences(const pg::CloneMap& map) {
  for (auto* r : {&textDay, &textReward, &imageRewardBackground, &imageReward}) map.remap(*r);
}

void DailyRewardUI::Initialize() {
  ui::setText(textDay.get(), "Day " + std::to_string(day));
  std::string amount = std::to_string(reward.reward);
  // An amount below 1 shows the unit alone; 100 shows as "100", or with the unit after it when
  // showRewardName is set.
  if (reward.reward < 1) amount = reward.unit;
  else if (showRewardName) amount += " " + reward.unit;
  ui::setText(textReward.get(), amount);
  if (auto* img = imageReward.get())
    if (auto* s = img->getComponent<pg::Sprite>(); s && !reward.sprite.empty()) s->spriteName = reward.sprite;
}

void DailyRewardUI::Refresh() {
  ui::setColor(imageRewardBackground.get(),
               state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim);
}

}  // namespace game
