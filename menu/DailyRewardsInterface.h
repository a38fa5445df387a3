#pragma once
// The daily calendar's window: the days, the claim and close buttons, the
// reward panel after a claim, the countdown line, the texts in twelve
// languages and the bridge to the menu controller on "Scene" (looked up at
// every use, so it serves whichever menu is loaded).
//
// Close triggers, text keys polled once per frame and written back "0":
// "dailyRewCloseTrigger" (as the close button), "dailyRewInPanelCloseTrigger"
// (as the reward panel's close button), "dailyRewInPanel_DailyCloseTrigger"
// (the whole window at once).
#include <vector>

#include "menu/DailyRewardUI.h"
#include "menu/DailyRewards.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class MenuController;

class DailyRewardsInterface : public pg::Behaviour {
 public:
  PG_COMPONENT(DailyRewardsInterface)
  const pg::RoutineTable* routineTable() const override;

  using ObjectRef = pg::Ref<pg::GameObject>;
  ObjectRef uiRootBlocker, canvas, dailyRewardTemplate;
  bool isDebug = false;
  ObjectRef panelDebug, buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
  ObjectRef panelReward, textReward, buttonCloseReward, imageReward;
  ObjectRef buttonClaim, buttonClose, buttonCloseWindow, textTimeDue, dailyRewardsGroup, scrollRect;
  bool readyToClaim = false;
  std::vector<pg::Ref<DailyRewardUI>> dailyRewardsUI;
  ObjectRef dailyRewText, claimButtonText, congratsText, closeText, closeText2, reklamIzle_2x_DailyRew;
  pg::Ref<DailyRewards> dailyRewards;
  // The calendar's vertical scroll position (0 to 1), also shown on scrollRect's bar.
  float scrollPosition = 0;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void UpdateUI();
  void CheckTimeDifference();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& message);
  void openDaily();
  void buttonCloseSim();
  void buttonInPanelCloseSim();
  void SnapToReward();

 private:
  pg::Routine tickRoutine();
  void showWindow(bool show);
  void setMenuFlag(bool open);
  void applyLanguage();
  void wireButtons();
  void subscribe();
  void unsubscribe();
  MenuController* menu() const;
  bool subscribed_ = false;
};

}  // namespace game
