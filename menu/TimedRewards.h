#pragma once
// The timed reward's countdown on the reward clock: maxTime seconds from the
// stored anchor "TimedRewardsTime", so a restart resumes it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "menu/DailyRewardsCore.h"
#include "menu/Reward.h"

namespace game {

class TimedRewards : public DailyRewardsCore {
 public:
  PG_COMPONENT(TimedRewards)
  const pg::RoutineTable* routineTable() const override;

  std::optional<int64_t> lastRewardTime;  // the stored anchor
  int64_t timer = 0;                      // milliseconds left
  float maxTime = 3600;                   // seconds
  bool isRewardRandom = false;
  std::vector<Reward> rewards;
  std::vector<std::function<void()>> onCanClaim;
  std::vector<std::function<void(int index)>> onClaimPrize;
  bool canClaim = false;

  void start() override;
  // Restarts the countdown; false (nothing done) without the time.
  bool ClaimReward(int index);
  const Reward* GetReward(int index) const;
  std::string GetFormattedTime() const;
  void Reset();
  void TickTime() override;

 protected:
  void onDateInitialized() override;
  void onTimeRefreshed() override;

 private:
  pg::Routine startRoutine();
  void loadCountdown();
  void checkClaim();
  void writeAnchor();
  int64_t maxMillis() const { return static_cast<int64_t>(static_cast<double>(maxTime) * 1000.0); }
};

}  // namespace game
