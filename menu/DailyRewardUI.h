#pragma once
// One day of the daily calendar: its number, amount, picture and state.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "menu/Reward.h"
#include "platform/core/Component.h"

namespace game {

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public pg::Behaviour {
 public:
  PG_COMPONENT(DailyRewardUI)

  bool showRewardName = false;
  pg::Ref<pg::GameObject> textDay, textReward, imageRewardBackground, imageReward;
  pg::Color colorClaim{1.0f, 0.8f, 0.2f, 1};
  pg::Color colorUnclaimed{0.3f, 0.33f, 0.42f, 1};  // taken from the background at creation
  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  void awake() override;
  void remapReferences(const pg::CloneMap& map) override;
  void Initialize();
  void Refresh();
};

}  // namespace game
