/*
 * Counts a wait down in milliseconds and turns its end into a claimable reward. Once the base
 * class has the date, the stored anchor gives the time left; TickTime then lowers it, and
 * checkClaim either saves the anchor or raises onCanClaim. While canClaim is set the countdown
 * rests, until ClaimReward starts a new one.
 */
#include "menu/TimedRewards.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/web/WorldTime.h"

namespace game {

const pg::RoutineTable* TimedRewards::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("startRoutine", &TimedRewards::startRoutine),
      pg::entry("ClaimReward", &TimedRewards::ClaimReward),
  };
  return &table;
}

void TimedRewards::start() {
  if (isDuplicate()) return;
  startCoroutine("startRoutine");
}

pg::Routine TimedRewards::startRoutine() { return InitializeDate(); }

void TimedRewards::onDateInitialized() {
  if (!isInitialized) {
    raiseInitialize(true, errorMessage);
    return;
  }
  // The timer is loaded before listeners are told, so they can show the right time; checkClaim
  // comes last, so a ready event follows the initialize event.
  loadCountdown();
  raiseInitialize(false, "");
  checkClaim();
}

void TimedRewards::loadCountdown() {
  const std::string stored = prefs().getString(instanceKey("TimedRewardsTime"));
  // An anchor that does not read back counts as none.
  auto anchor = stored.empty() ? std::nullopt : pg::parseRoundTrip(stored);
  if (!stored.empty() && !anchor) pg::logLine("TimedRewards: the stored anchor '", stored, "' is unreadable");
  lastRewardTime = anchor;
  // With maxTime 3600 and an anchor ten minutes old, this is -600000 + 3600000, or 3000000 ms
  // left.
  timer = anchor ? *anchor - now + maxMillis() : maxMillis();
  // An anchor in the future (a clock set back) never makes the wait longer than one countdown.
  if (timer > maxMillis()) timer = maxMillis();
}

void TimedRewards::onTimeRefreshed() {
  if (canClaim) return;
  loadCountdown();
  checkClaim();
}

void TimedRewards::writeAnchor() {
  // The reverse of loadCountdown: 3000000 ms left of 3600000 puts the anchor 600000 ms before now,
  // so a reload at that moment gives the same timer.
  prefs().setString(instanceKey("TimedRewardsTime"), pg::formatRoundTrip(now + timer - maxMillis(), localOffsetMinutes()));
}

void TimedRewards::checkClaim() {
  if (canClaim) return;
  if (timer > 0) {
    writeAnchor();
    return;
  }
  canClaim = true;
  // A copy is walked so that a handler may change the list; canClaim is already set when the
  // handlers run.
  auto handlers = onCanClaim;
  for (auto& h : handlers) h();
}

void TimedRewards::TickTime() {
  DailyRewardsCore::TickTime();
  if (!isInitialized || canClaim) return;
  // Unscaled time keeps the countdown going when the game's time scale is zero.
  timer -= static_cast<int64_t>(static_cast<double>(time().unscaledDeltaTime()) * 1000.0);
  checkClaim();
}

bool TimedRewards::ClaimReward(int index) {
  // An anchor written without the time would be an epoch one.
  if (!isInitialized) {
    pg::logLine("TimedRewards: the reward clock has no time; nothing claimed");
    return false;
  }
  writeAnchor();
  timer = maxMillis();
  canClaim = false;
  auto handlers = onClaimPrize;
  for (auto& h : handlers) h(index);
  return true;
}

// The pointer leads into the rewards vector, so it holds only until that vector changes.
const Reward* TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return nullptr;
  return &rewards[index];
}

std::string TimedRewards::GetFormattedTime() const {
  // Rounds up to whole seconds: 1 ms left still shows 00:00:01, and zero appears only when the
  // time is up. From one day on a day count is added, so 90061 s reads "01 days 01:01:01".
  const int64_t s = (timer < 0 ? 0 : timer + 999) / 1000;
  char buf[48];
  if (s >= 86400)
    std::snprintf(buf, sizeof buf, "%02d days %02d:%02d:%02d", static_cast<int>(s / 86400),
                  static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
  return buf;
}

void TimedRewards::Reset() {
  if (!isInitialized) {
    pg::logLine("TimedRewards: the reward clock has no time; nothing reset");
    return;
  }
  prefs().deleteKey(instanceKey("TimedRewardsTime"));
  canClaim = true;
  timer = 0;
  // Unlike checkClaim, this raises the event even when a claim was already waiting.
  auto handlers = onCanClaim;
  for (auto& h : handlers) h();
}

}  // namespace game
