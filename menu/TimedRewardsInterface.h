#pragma once
// The timed reward's widget: the countdown or ready line, the claim button,
// the choice list when the table has several entries, the reward panel and
// its close triggers ("timedRewInPanelCloseTrigger" and
// "timedRewInPanel_TimedCloseTrigger", text keys polled once per frame).
#include <vector>

#include "menu/TimedRewardUI.h"
#include "menu/TimedRewards.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class MenuController;

class TimedRewardsInterface : public pg::Behaviour {
 public:
  PG_COMPONENT(TimedRewardsInterface)
  const pg::RoutineTable* routineTable() const override;

  using ObjectRef = pg::Ref<pg::GameObject>;
  ObjectRef canvas, uiRootBlocker;
  bool isDebug = false;
  ObjectRef panelDebug, buttonReset, buttonReloadScene;
  ObjectRef buttonClaim, textInfo;
  ObjectRef panelReward, textReward, buttonCloseReward, imageRewardMessage;
  ObjectRef panelAvailableRewards, rewardTemplate, buttonCloseAvailable, rewardsGroup, scrollRect;
  pg::Ref<TimedRewards> timedRewards;
  ObjectRef reklamIzle_2x_TimedRew;
  std::vector<pg::Ref<TimedRewardUI>> rewardsUI;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void ClaimReward(int index);
  void OnCanClaim();
  void OnInitialize(bool error, const std::string& message);
  void UpdateTextInfo();
  void OnClickReward(int index);
  void buttonInPanelCloseSim();

 private:
  pg::Routine tickRoutine();
  void setClaimUsable(bool usable);
  void wireButtons();
  void subscribe();
  void unsubscribe();
  MenuController* menu() const;
  bool subscribed_ = false;
};

}  // namespace game
