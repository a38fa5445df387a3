#pragma once
// The daily calendar's rules and stored state, on the reward clock: which day
// may be claimed now, and the claim itself, which pays through the menu's
// gold grant.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "menu/DailyRewardsCore.h"
#include "menu/Reward.h"

namespace game {

class DailyRewards : public DailyRewardsCore {
 public:
  PG_COMPONENT(DailyRewards)
  const pg::RoutineTable* routineTable() const override;

  std::vector<Reward> rewards;               // entry i is day i + 1
  std::optional<int64_t> lastRewardTime;     // the last claim; none before the first
  int availableReward = 0;                   // the day claimable now; 0 none
  int lastReward = 0;                        // the last day claimed; 0 none
  bool keepOpen = true;
  bool resetPrize = true;
  std::vector<std::function<void(int day)>> onClaimPrize;
  int64_t debugTime = 0;                     // milliseconds added to `now` (development)

  void start() override;

  void CheckRewards();
  void ClaimPrize();
  // Until the next day may be claimed: last claim + 24 h − (now + debugTime).
  int64_t GetTimeDifference() const;
  const Reward* GetReward(int day) const;
  void Reset();

  static constexpr int64_t kDay = 86'400'000;

 protected:
  void onDateInitialized() override;
  void onTimeRefreshed() override { CheckRewards(); }

 private:
  pg::Routine startRoutine();
};

}  // namespace game
