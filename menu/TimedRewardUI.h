#pragma once
// One choice of the timed reward's list.
#include "menu/Reward.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class TimedRewardUI : public pg::Behaviour {
 public:
  PG_COMPONENT(TimedRewardUI)

  pg::Ref<pg::GameObject> textReward, textUnit, imageReward, button;
  int index = 0;
  Reward reward;

  void remapReferences(const pg::CloneMap& map) override;
  void Initialize();
};

}  // namespace game
