#include "menu/DailyRewards.h"

#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/web/WorldTime.h"

namespace game {

const pg::RoutineTable* DailyRewards::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("startRoutine", &DailyRewards::startRoutine),
      pg::entry("ClaimPrize", &DailyRewards::ClaimPrize),
  };
  return &table;
}

void DailyRewards::start() {
  if (isDuplicate()) return;
  startCoroutine("startRoutine");
}

pg::Routine DailyRewards::startRoutine() { return InitializeDate(); }

void DailyRewards::onDateInitialized() {
  if (!isInitialized) {
    raiseInitialize(true, errorMessage);
    return;
  }
  debugTime = int64_t(prefs().getInt(instanceKey("DebugTime"))) * 3'600'000;
  CheckRewards();
  raiseInitialize(false, "");
}

void DailyRewards::CheckRewards() {
  auto& p = prefs();
  lastReward = p.getInt(instanceKey("LastReward"));
  // Without the time no day can be told from the next: nothing is claimable.
  if (!isInitialized) {
    availableReward = 0;
    return;
  }
  const std::string stored = p.getString(instanceKey("LastRewardTime"));
  // A stored time that does not read back counts as none.
  auto last = stored.empty() ? std::nullopt : pg::parseRoundTrip(stored);
  if (!stored.empty() && !last) pg::logLine("DailyRewards: the stored claim time '", stored, "' is unreadable");
  if (!last) {
    lastRewardTime.reset();
    availableReward = 1;
    lastReward = 0;
    return;
  }
  lastRewardTime = *last;
  // A clock before the last claim (set back) makes nothing claimable.
  const int64_t elapsed = now + debugTime - *last;
  const int64_t days = elapsed < 0 ? 0 : elapsed / kDay;
  const int count = static_cast<int>(rewards.size());
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1 || !resetPrize) {
    // The next day, wrapping after the last; without resetPrize a longer gap offers it too.
    if (lastReward >= count) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
    }
  } else {
    availableReward = 1;
    lastReward = 0;
  }
}

void DailyRewards::ClaimPrize() {
  // A claim stamped without the time would restart the streak on the next run.
  if (!isInitialized) {
    pg::logLine("DailyRewards: the reward clock has no time; nothing claimed");
    availableReward = 0;
    return;
  }
  if (availableReward <= 0) {
    pg::logLine("Error! The player is trying to claim the same reward twice.");
    CheckRewards();
    return;
  }
  const int day = availableReward;
  const Reward* reward = GetReward(day);
  if (!reward) {
    pg::logLine("DailyRewards: day ", day, " is not in the reward table; nothing claimed");
    CheckRewards();
    return;
  }
  const int gold = reward->reward;
  auto handlers = onClaimPrize;
  for (auto& h : handlers) h(day);
  pg::logLine("DailyRewards: day ", day, " claimed, ", gold, " gold");
  auto& p = prefs();
  if (auto* host = scene().find("Scene"))
    if (auto* menu = host->getComponent<MenuController>()) menu->goldVerExternal(gold);
  p.setInt("lastClaimedDailyRewardAmount", gold);
  // A new claim may be doubled once.
  p.setInt("dailyReward2xPaid", 0);
  p.setInt("dailyRewardClaimedCount", p.getInt("dailyRewardClaimedCount") + 1);
  p.setInt(instanceKey("LastReward"), day);
  p.setString(instanceKey("LastRewardTime"), pg::formatRoundTrip(now + debugTime, localOffsetMinutes()));
  p.setInt(instanceKey("DebugTime"), static_cast<int>(debugTime / 3'600'000));
  CheckRewards();
}

int64_t DailyRewards::GetTimeDifference() const {
  const int64_t last = lastRewardTime.value_or(0);
  return last + kDay - (now + debugTime);
}

const Reward* DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
  return &rewards[day - 1];
}

void DailyRewards::Reset() {
  auto& p = prefs();
  p.deleteKey(instanceKey("LastReward"));
  p.deleteKey(instanceKey("LastRewardTime"));
  p.deleteKey(instanceKey("DebugTime"));
}

}  // namespace game
