#pragma once
// The world time of this run, shared by every reward clock: fetched once,
// entry by entry with a number of attempts each, the request polled once per
// frame. It lives as long as the engine, so a reward clock that comes and
// goes with the menu scene asks no second time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menu/CloudClock.h"
#include "platform/core/Engine.h"

namespace pg {
class HttpRequest;
}

namespace game {

class CloudClockBuilder : public pg::EngineService {
 public:
  enum class State { NotInitialized, Initializing, Initialized, FailedToInitialize };

  explicit CloudClockBuilder(pg::Engine& engine) : engine_(engine) {}
  static CloudClockBuilder& of(pg::Engine& engine) { return engine.service<CloudClockBuilder>(); }

  std::string errorMessage;
  State currentState = State::NotInitialized;
  int connectionRetries = 0;

  // Starts the fetch; only from NotInitialized (a failed run is not retried).
  void InitializeCloudClock(std::vector<CloudClock> entries, int attemptsPerEntry);

  // The world time now: the fetched time plus the device time passed since,
  // so time away from the menu, and in a pause, counts.
  int64_t cloudClockDate() const;
  // A clock that ran on by frames writes its reading back.
  void setCloudClockDate(int64_t unixMillis);

  void beginFrame() override;

 private:
  void sendAttempt();
  void attemptFailed(const std::string& error);
  void succeed(int64_t worldMillis);
  int64_t deviceNow() const;

  pg::Engine& engine_;
  std::vector<CloudClock> entries_;
  int attempts_ = 3;
  size_t entry_ = 0;
  std::shared_ptr<pg::HttpRequest> request_;
  int64_t worldAtAnchor_ = 0;
  int64_t deviceAtAnchor_ = 0;
};

const char* stateName(CloudClockBuilder::State s);

}  // namespace game
