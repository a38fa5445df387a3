/*
 * Runs the daily calendar window: it builds one tile per reward, shows which day can be claimed,
 * counts down to the next and opens the reward panel after a claim. start picks the surviving
 * clock, builds the tiles, wires the buttons and subscribes; OnInitialize then shows the window
 * and starts tickRoutine. The rules stay in DailyRewards, and UpdateUI has it recompute them
 * before painting. readyToClaim is the link between the two paths: while it is true the countdown
 * rests, and UpdateUI sets it from the clock's answer.
 */
#include "menu/DailyRewardsInterface.h"

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "menu/RewardTexts.h"
#include "menu/RewardWindowSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {

using reward_window::onPress;
using reward_window::setShown;
using reward_window::simulatePress;

// Replaces the first "{0}" only; a pattern without one comes back unchanged.
std::string replaceSlot(std::string_view pattern, const std::string& value) {
  std::string s(pattern);
  if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, value);
  return s;
}

}  // namespace

const pg::RoutineTable* DailyRewardsInterface::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("tickRoutine", &DailyRewardsInterface::tickRoutine),
      pg::entry("openDaily", &DailyRewardsInterface::openDaily),
      pg::entry("buttonCloseSim", &DailyRewardsInterface::buttonCloseSim),
      pg::entry("buttonInPanelCloseSim", &DailyRewardsInterface::buttonInPanelCloseSim),
  };
  return &table;
}

MenuController* DailyRewardsInterface::menu() const { return reward_window::menuOf(*this); }

void DailyRewardsInterface::setMenuFlag(bool open) {
  if (auto* m = menu()) m->dailyRewardOpenFlag = open;
}

void DailyRewardsInterface::showWindow(bool show) {
  setShown(canvas, show);
  setShown(uiRootBlocker, show);
}

void DailyRewardsInterface::awake() { showWindow(false); }

void DailyRewardsInterface::subscribe() {
  auto* rewards = dailyRewards.get();
  if (!rewards || subscribed_) return;
  subscribed_ = true;
  // The clock can outlive this window across a scene load, so the handlers capture a weak
  // reference and look the window up at each call.
  pg::Ref<DailyRewardsInterface> self(this);
  rewards->onClaimPrize.push_back([self](int day) {
    if (auto* w = self.get()) w->OnClaimPrize(day);
  });
  // On a clock that has already finished initialising, this calls OnInitialize before it returns,
  // so the tiles must exist by now.
  rewards->subscribeInitialize(*this, [self](bool error, const std::string& message) {
    if (auto* w = self.get()) w->OnInitialize(error, message);
  });
}

void DailyRewardsInterface::unsubscribe() {
  auto* rewards = dailyRewards.get();
  if (!rewards || !subscribed_) return;
  subscribed_ = false;
  rewards->unsubscribeInitialize(*this);
  // The claim handlers hold weak references; a dead one does nothing.
}

void DailyRewardsInterface::onEnable() {
  // Before the first start nothing is subscribed here: start may still exchange the clock, and it
  // subscribes by itself once the tiles are built.
  if (started_) subscribe();
}
void DailyRewardsInterface::onDisable() { unsubscribe(); }

void DailyRewardsInterface::start() {
  // The scene's clock gave way to the one that survived an earlier load.
  if (auto* r = dailyRewards.get(); r && r->isDuplicate())
    dailyRewards = static_cast<DailyRewards*>(r->GetInstance(r->instanceId));
  auto* rewards = dailyRewards.get();
  if (!rewards) {
    pg::logLine("DailyRewardsInterface: no daily rewards clock; the window stays hidden");
    return;
  }
  applyLanguage();
  if (auto* tmpl = dailyRewardTemplate.get(); tmpl && dailyRewardsGroup) {
    // The template stays hidden and serves only as the source of the copies. Each copy sits 135
    // units to the right of the one before, so day 1 keeps the template's place and day 3 lies 270
    // further on.
    tmpl->setActive(false);
    for (int day = 1; day <= static_cast<int>(rewards->rewards.size()); ++day) {
      auto* copy = scene().instantiate(*tmpl, dailyRewardsGroup.get());
      copy->name = "day_" + std::to_string(day);
      copy->transform().setLocalPosition(tmpl->transform().localPosition() +
                                         pg::Vec3{135.0f * static_cast<float>(day - 1), 0, 0});
      copy->setActive(true);
      if (auto* entry = copy->getComponent<DailyRewardUI>()) {
        entry->day = day;
        // GetReward cannot return null here, since day runs from 1 to the size of the same table.
        entry->reward = *rewards->GetReward(day);
        entry->Initialize();
        dailyRewardsUI.emplace_back(entry);
      }
    }
  }
  setShown(panelDebug, isDebug);
  setShown(buttonClose, false);
  wireButtons();
  subscribe();
  UpdateUI();
}

void DailyRewardsInterface::wireButtons() {
  onPress(buttonClaim.get(), *this, [](DailyRewardsInterface& w) {
    // ClaimPrize calls OnClaimPrize on the way, which opens the reward panel. The UpdateUI below
    // then repaints the tiles from the stored claim.
    if (auto* r = w.dailyRewards.get()) r->ClaimPrize();
    w.readyToClaim = false;
    w.UpdateUI();
  });
  onPress(buttonCloseReward.get(), *this, [](DailyRewardsInterface& w) {
    // keepOpen decides whether the calendar remains once the reward panel is closed; the menu's
    // flag follows the window's visibility.
    const bool keep = w.dailyRewards && w.dailyRewards->keepOpen;
    setShown(w.panelReward, false);
    w.showWindow(keep);
    w.setMenuFlag(keep);
    if (auto* m = w.menu()) m->newCupOpenPlayInstant();
  });
  for (auto* b : {buttonClose.get(), buttonCloseWindow.get()})
    onPress(b, *this, [](DailyRewardsInterface& w) {
      w.showWindow(false);
      w.setMenuFlag(false);
    });
  onPress(buttonAdvanceDay.get(), *this, [](DailyRewardsInterface& w) {
    // Shifts the clock's reading without touching now. One day after a claim this makes the
    // elapsed time a full day, so UpdateUI offers the next reward.
    if (auto* r = w.dailyRewards.get()) r->debugTime += DailyRewards::kDay;
    w.UpdateUI();
  });
  onPress(buttonAdvanceHour.get(), *this, [](DailyRewardsInterface& w) {
    if (auto* r = w.dailyRewards.get()) r->debugTime += 3'600'000;
    w.UpdateUI();
  });
  onPress(buttonReset.get(), *this, [](DailyRewardsInterface& w) {
    if (auto* r = w.dailyRewards.get()) {
      // Reset deletes the stored keys only, so the values held in memory are cleared here too.
      // With no last claim the time difference is far below zero, and the next tick of tickRoutine
      // repaints the calendar with day 1 claimable.
      r->Reset();
      r->debugTime = 0;
      r->lastRewardTime.reset();
    }
    w.readyToClaim = false;
  });
}

void DailyRewardsInterface::applyLanguage() {
  const auto language = pg::Localization::of(engine()).language();
  const auto* t = &reward_texts::forLanguage(reward_texts::kDaily, language);
  // The scene's own texts are the English ones.
  ui::setText(dailyRewText.get(), std::string(t->title));
  ui::setText(claimButtonText.get(), std::string(t->claim));
  ui::setText(congratsText.get(), std::string(t->congrats));
  ui::setText(closeText.get(), std::string(t->close));
  ui::setText(closeText2.get(), std::string(t->close));
  // Only a first text: UpdateUI and CheckTimeDifference replace it as the state requires.
  ui::setText(textTimeDue.get(), std::string(t->canClaim));
  if (language == "Dutch") ui::setText(reklamIzle_2x_DailyRew.get(), "");
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& message) {
  if (error) {
    pg::logLine("DailyRewardsInterface: the reward clock failed (", message, "); the window stays hidden");
    return;
  }
  auto* rewards = dailyRewards.get();
  if (!rewards) return;
  // Worked out before UpdateUI, which reads the same state.
  rewards->CheckRewards();
  // Without keepOpen the window opens by itself only when there is something to claim.
  const bool show = rewards->keepOpen || rewards->availableReward > 0;
  UpdateUI();
  showWindow(show);
  setMenuFlag(show);
  SnapToReward();
  CheckTimeDifference();
  // A window that subscribes again gets here again. Stopping the old routine first leaves a single
  // loop; two would advance the clock twice per frame.
  stopCoroutine("tickRoutine");
  startCoroutine("tickRoutine");
}

pg::Routine DailyRewardsInterface::tickRoutine() {
  while (true) {
    co_await pg::nextFrame();
    // The clock moves first, so the countdown below is computed from this frame's time. This loop
    // is what advances the clock while the window is in use.
    if (auto* r = dailyRewards.get()) r->TickTime();
    CheckTimeDifference();
  }
}

void DailyRewardsInterface::update() {
  auto& p = prefs();
  // The three stored strings act as one-shot requests: "1" is carried out and set back to "0",
  // otherwise the window would be closed again on every frame.
  if (p.getString("dailyRewCloseTrigger") == "1") {
    buttonCloseSim();
    p.setString("dailyRewCloseTrigger", "0");
  }
  if (p.getString("dailyRewInPanelCloseTrigger") == "1") {
    buttonInPanelCloseSim();
    p.setString("dailyRewInPanelCloseTrigger", "0");
  }
  if (p.getString("dailyRewInPanel_DailyCloseTrigger") == "1") {
    showWindow(false);
    setMenuFlag(false);
    p.setString("dailyRewInPanel_DailyCloseTrigger", "0");
  }
}

void DailyRewardsInterface::UpdateUI() {
  auto* rewards = dailyRewards.get();
  if (!rewards) return;
  rewards->CheckRewards();
  for (auto& ref : dailyRewardsUI) {
    auto* e = ref.get();
    if (!e) continue;
    // The claimable day is tested first. With lastReward 2 and availableReward 3, days 1 and 2 are
    // claimed, day 3 is available and the later ones are not. An availableReward of 0 matches no
    // tile, as days start at 1.
    if (e->day == rewards->availableReward) e->state = DailyRewardState::UNCLAIMED_AVAILABLE;
    else if (e->day <= rewards->lastReward) e->state = DailyRewardState::CLAIMED;
    else e->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    e->Refresh();
  }
  const bool available = rewards->availableReward > 0;
  setShown(buttonClaim, available);
  setShown(buttonClose, !available);
  // Without the time there is neither a claim nor a countdown to promise.
  if (!rewards->isInitialized) ui::setText(textTimeDue.get(), "");
  if (available) {
    SnapToReward();
    const auto* t = &reward_texts::forLanguage(reward_texts::kDaily, pg::Localization::of(engine()).language());
    ui::setText(textTimeDue.get(), std::string(t->canClaim));
  }
  // While this is true CheckTimeDifference returns at once, so the claim text is not overwritten
  // by a countdown.
  readyToClaim = available;
}

void DailyRewardsInterface::CheckTimeDifference() {
  if (readyToClaim) return;
  auto* rewards = dailyRewards.get();
  if (!rewards) return;
  const int64_t left = rewards->GetTimeDifference();
  // At zero exactly one day has passed, which CheckRewards also counts as claimable. UpdateUI has
  // the final word on readyToClaim, overwriting the value set here.
  if (left <= 0) {
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
    return;
  }
  // Rounded up, so the last second shows "00:00:01" rather than "00:00:00".
  const std::string remaining = DailyRewardsCore::GetFormattedTime((left + 999) / 1000 * 1000);
  const auto* t = &reward_texts::forLanguage(reward_texts::kDaily, pg::Localization::of(engine()).language());
  ui::setText(textTimeDue.get(), replaceSlot(t->comeBack, remaining));
}

// Called from within ClaimPrize before the claim is stored, so the day comes as an argument and
// the clock's own fields still describe the state before the claim.
void DailyRewardsInterface::OnClaimPrize(int day) {
  auto* rewards = dailyRewards.get();
  const Reward* reward = rewards ? rewards->GetReward(day) : nullptr;
  if (!reward) return;
  setShown(panelReward, true);
  if (auto* img = imageReward.get())
    if (auto* s = img->getComponent<pg::Sprite>(); s && !reward->sprite.empty()) s->spriteName = reward->sprite;
  const auto* t = &reward_texts::forLanguage(reward_texts::kDaily, pg::Localization::of(engine()).language());
  ui::setText(textReward.get(), std::string(t->prefix) + std::to_string(reward->reward) + std::string(t->suffix));
}

void DailyRewardsInterface::openDaily() {
  setMenuFlag(true);
  // Brings the tiles and buttons up to date before the window becomes visible.
  UpdateUI();
  showWindow(true);
}

void DailyRewardsInterface::buttonCloseSim() { simulatePress(buttonClose.get(), this); }
void DailyRewardsInterface::buttonInPanelCloseSim() { simulatePress(buttonCloseReward.get(), this); }

// Scrolls to the tile after the last claimed day, since lastReward as a zero-based index points at
// the next one. With 7 tiles, lastReward 3 gives 3/7, about 0.43; lastReward 7 is held to index 6,
// about 0.86.
void DailyRewardsInterface::SnapToReward() {
  const auto count = dailyRewardsUI.size();
  if (count == 0 || !dailyRewards) return;
  size_t index = static_cast<size_t>(dailyRewards->lastReward < 0 ? 0 : dailyRewards->lastReward);
  if (index >= count) index = count - 1;
  scrollPosition = static_cast<float>(index) / static_cast<float>(count);
  ui::setSliderValue(scrollRect.get(), scrollPosition);
}

}  // namespace game
