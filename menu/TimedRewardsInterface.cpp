/*
 * Joins the reward clock to its widget on screen. start picks the clock, builds the choice list,
 * wires the buttons and subscribes; the clock's initialize event then shows the canvas and starts
 * a routine that ticks the clock and refreshes the countdown every frame. The ready event makes
 * the claim button usable, and a press leads, directly or through the choice list, to ClaimReward.
 * That method restarts the clock before it shows the reward panel and hands over the gold.
 * Separately, update polls two preference keys that close the panel from elsewhere.
 */
#include "menu/TimedRewardsInterface.h"

#include "menu/MenuController.h"
#include "menu/MenuWidgets.h"
#include "menu/RewardTexts.h"
#include "menu/RewardWindowSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {
using reward_window::onPress;
using reward_window::setShown;
}  // namespace

const pg::RoutineTable* TimedRewardsInterface::routineTable() const {
  // Built once and shared by all instances; the names must match the strings given to
  // startCoroutine and stopCoroutine.
  static const pg::RoutineTable table{
      pg::entry("tickRoutine", &TimedRewardsInterface::tickRoutine),
      pg::entry("ClaimReward", &TimedRewardsInterface::ClaimReward),
      pg::entry("buttonInPanelCloseSim", &TimedRewardsInterface::buttonInPanelCloseSim),
  };
  return &table;
}

MenuController* TimedRewardsInterface::menu() const { return reward_window::menuOf(*this); }

void TimedRewardsInterface::setClaimUsable(bool usable) {
  if (auto* b = buttonClaim ? buttonClaim->getComponent<pg::Button>() : nullptr) b->interactable = usable;
}

void TimedRewardsInterface::awake() {
  // The canvas stays hidden until OnInitialize reports a working clock.
  setShown(canvas, false);
  setShown(panelDebug, isDebug);
}

void TimedRewardsInterface::subscribe() {
  auto* t = timedRewards.get();
  // The flag keeps a second call from adding the same handlers again.
  if (!t || subscribed_) return;
  subscribed_ = true;
  // The handlers are stored in the clock, which may outlive this widget, so they hold a checked
  // reference instead of a plain this.
  pg::Ref<TimedRewardsInterface> self(this);
  t->onCanClaim.push_back([self] {
    if (auto* w = self.get()) w->OnCanClaim();
  });
  t->subscribeInitialize(*this, [self](bool error, const std::string& message) {
    if (auto* w = self.get()) w->OnInitialize(error, message);
  });
}

void TimedRewardsInterface::unsubscribe() {
  auto* t = timedRewards.get();
  if (!t || !subscribed_) return;
  subscribed_ = false;
  t->unsubscribeInitialize(*this);
}

void TimedRewardsInterface::onEnable() {
  // Before start has run, timedRewards may still be a duplicate that start will replace, so
  // subscribing is left to start.
  if (started_) subscribe();
}
void TimedRewardsInterface::onDisable() { unsubscribe(); }

void TimedRewardsInterface::start() {
  // A duplicate clock returns early from its own start and would never report a date, so the
  // instance registered under the same id takes its place.
  if (auto* t = timedRewards.get(); t && t->isDuplicate())
    timedRewards = static_cast<TimedRewards*>(t->GetInstance(t->instanceId));
  auto* t = timedRewards.get();
  if (!t) {
    pg::logLine("TimedRewardsInterface: no timed rewards clock; the widget stays hidden");
    return;
  }
  // A list is needed only when there is something to choose; a single entry is claimed straight
  // from the claim button.
  if (t->rewards.size() >= 2 && rewardTemplate && rewardsGroup) {
    rewardTemplate->setActive(false);
    for (int i = 0; i < static_cast<int>(t->rewards.size()); ++i) {
      auto* copy = scene().instantiate(*rewardTemplate, rewardsGroup.get());
      copy->name = "timedReward_" + std::to_string(i);
      // Entries are laid out in a row, 170 units apart, from the template's position: index 0 sits
      // on it and index 2 is 340 to its right.
      copy->transform().setLocalPosition(rewardTemplate->transform().localPosition() +
                                         pg::Vec3{170.0f * static_cast<float>(i), 0, 0});
      copy->setActive(true);
      if (auto* entry = copy->getComponent<TimedRewardUI>()) {
        entry->index = i;
        // The index comes from the loop over the same vector, so GetReward can't return null here.
        // The reward must be in place before Initialize reads it.
        entry->reward = *t->GetReward(i);
        entry->Initialize();
        // Must come before OnClickReward, which finds the entry through this vector.
        rewardsUI.emplace_back(entry);
        OnClickReward(i);
      }
    }
  }
  // Done before subscribing, so that a ready event isn't undone by this initial state.
  setClaimUsable(false);
  setShown(panelAvailableRewards, false);
  wireButtons();
  subscribe();
}

// Attaches the press handler for one entry; it doesn't handle the press itself. An index outside
// the list gives a null button, which onPress ignores.
void TimedRewardsInterface::OnClickReward(int index) {
  auto* entry = index >= 0 && index < static_cast<int>(rewardsUI.size()) ? rewardsUI[index].get() : nullptr;
  onPress(entry ? entry->button.get() : nullptr, *this, [index](TimedRewardsInterface& w) {
    setShown(w.panelAvailableRewards, false);
    w.ClaimReward(index);
  });
}

void TimedRewardsInterface::wireButtons() {
  onPress(buttonClaim.get(), *this, [](TimedRewardsInterface& w) {
    auto* t = w.timedRewards.get();
    if (!t || !t->canClaim) return;
    // Blocks a second press while a claim or choice is under way. One entry is claimed at once;
    // several go to a random pick or open the choice list, depending on isRewardRandom.
    w.setClaimUsable(false);
    const int count = static_cast<int>(t->rewards.size());
    if (count == 1) w.ClaimReward(0);
    else if (count > 1 && t->isRewardRandom) w.ClaimReward(w.random().range(0, count));
    else if (count > 1) setShown(w.panelAvailableRewards, true);
  });
  // Closing the list without choosing leaves the reward unclaimed, so the claim button is given
  // back.
  onPress(buttonCloseAvailable.get(), *this, [](TimedRewardsInterface& w) {
    setShown(w.panelAvailableRewards, false);
    w.setClaimUsable(true);
  });
  onPress(buttonCloseReward.get(), *this, [](TimedRewardsInterface& w) {
    setShown(w.panelAvailableRewards, false);
    setShown(w.panelReward, false);
    setShown(w.uiRootBlocker, false);
  });
  onPress(buttonReset.get(), *this, [](TimedRewardsInterface& w) {
    if (auto* t = w.timedRewards.get()) t->Reset();
    // The button becomes usable even if the clock refused the reset, but its press handler still
    // checks canClaim.
    w.setClaimUsable(true);
  });
}

void TimedRewardsInterface::OnInitialize(bool error, const std::string& message) {
  if (error) {
    pg::logLine("TimedRewardsInterface: the reward clock failed (", message, "); the widget stays hidden");
    return;
  }
  setShown(canvas, true);
  // Covers a claim that was ready before this event. On a first initialization canClaim is still
  // false here, and the ready event follows on its own.
  if (timedRewards && timedRewards->canClaim) OnCanClaim();
  UpdateTextInfo();
  // A repeated initialize event must leave one routine running; two would take each frame's time
  // off the timer twice.
  stopCoroutine("tickRoutine");
  startCoroutine("tickRoutine");
}

pg::Routine TimedRewardsInterface::tickRoutine() {
  while (true) {
    co_await pg::nextFrame();
    if (auto* t = timedRewards.get()) t->TickTime();
    UpdateTextInfo();
  }
}

void TimedRewardsInterface::UpdateTextInfo() {
  // Skipped while a claim is waiting, so the countdown doesn't overwrite the ready text.
  if (auto* t = timedRewards.get(); t && t->timer > 0 && !t->canClaim) ui::setText(textInfo.get(), t->GetFormattedTime());
}

void TimedRewardsInterface::OnCanClaim() {
  setClaimUsable(true);
  const auto* t = &reward_texts::forLanguage(reward_texts::kTimed, pg::Localization::of(engine()).language());
  ui::setText(textInfo.get(), std::string(t->ready));
  // The button's object may have been hidden altogether, in which case being interactable wouldn't
  // be enough.
  if (auto* b = buttonClaim.get(); b && !b->activeSelf()) b->setActive(true);
}

void TimedRewardsInterface::ClaimReward(int index) {
  auto* t = timedRewards.get();
  const Reward* reward = t ? t->GetReward(index) : nullptr;
  // Covers both a missing clock and an index outside the table, before any state is changed.
  if (!reward) {
    pg::logLine("TimedRewardsInterface: no reward entry ", index, "; nothing claimed");
    return;
  }
  const int gold = reward->reward;
  // The clock refuses while it has no time; leaving here means no panel is shown and no gold
  // handed over.
  if (!t->ClaimReward(index)) return;
  setShown(panelReward, true);
  setShown(uiRootBlocker, true);
  if (auto* img = imageRewardMessage.get())
    if (auto* s = img->getComponent<pg::Sprite>(); s && !reward->sprite.empty()) s->spriteName = reward->sprite;
  const auto language = pg::Localization::of(engine()).language();
  const auto* d = &reward_texts::forLanguage(reward_texts::kDaily, language);
  ui::setText(textReward.get(), std::string(d->prefix) + std::to_string(gold) + std::string(d->suffix));
  const auto* tt = &reward_texts::forLanguage(reward_texts::kTimed, language);
  ui::setText(reklamIzle_2x_TimedRew.get(), std::string(tt->watchVideo));
  // The claimed entry's amount is what the panel shows, what is paid and what the video triples.
  auto& p = prefs();
  p.setInt("lastClaimedTimedRewardAmount", gold);
  // Cleared together with the new amount, so that both keys describe the same claim.
  p.setInt("timedReward3xPaid", 0);
  if (auto* m = menu()) m->goldVerExternal(gold);
  // The claim has cleared canClaim and refilled the timer, so the line changes from the ready text
  // to the countdown without waiting for the next tick.
  UpdateTextInfo();
}

void TimedRewardsInterface::update() {
  auto& p = prefs();
  for (const char* key : {"timedRewInPanelCloseTrigger", "timedRewInPanel_TimedCloseTrigger"})
    if (p.getString(key) == "1") {
      buttonInPanelCloseSim();
      // Written back after the press, so one "1" closes the panel once and not on every frame.
      p.setString(key, "0");
    }
}

void TimedRewardsInterface::buttonInPanelCloseSim() {
  // Goes through the button's own listeners, so a triggered close hides the same panels and
  // blocker as a real press.
  reward_window::simulatePress(buttonCloseReward.get(), this);
}

}  // namespace game
