#pragma once
// The reward clock the daily and timed rewards share: the current time `now`
// (from the world-time service, or the device clock without useCloudClock),
// kept running frame by frame, one instance per instanceId kept across scene
// loads, and an initialisation event for the windows.
//
// Settings: "rewards.useCloudClock" (on unless set to 0); the world-time
// entry's address is "worldTime.url", or "worldTime.root" + "api/timezone/EST".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/CloudClock.h"
#include "platform/core/Component.h"

namespace game {

class DailyRewardsCore : public pg::Behaviour {
 public:
  int instanceId = 0;
  bool isSingleton = true;
  std::vector<CloudClock> cloudClockList;  // empty: one entry from the settings
  bool useCloudClock = true;
  std::string errorMessage;
  bool isErrorConnect = false;
  int64_t now = 0;  // Unix milliseconds
  int maxRetries = 3;
  bool isInitialized = false;

  using InitializeHandler = std::function<void(bool error, const std::string& message)>;
  // The event raised once initialisation has ended (error or not). A window
  // that subscribes after that is told at once, so a window of a reloaded
  // menu can use the clock that survived.
  void subscribeInitialize(pg::Component& who, InitializeHandler handler);
  void unsubscribeInitialize(pg::Component& who);

  // Obtains `now`, then onDateInitialized().
  pg::Routine InitializeDate();
  void RefreshTime();
  virtual void TickTime();
  // Hours, minutes and seconds of a span as "HH:MM:SS" (whole days dropped).
  static std::string GetFormattedTime(int64_t spanMillis);
  int GetInstanceCount() const;
  // The first live clock of this concrete type with that id, or null.
  DailyRewardsCore* GetInstance(int id) const;

  // A stored key of this instance: "{0}_{1}" with the id when it is not 0.
  std::string instanceKey(const char* key) const;
  // The device's UTC offset, for the round-trip texts.
  int localOffsetMinutes() const;
  // This clock stays only when it is the first of its id.
  bool isDuplicate() const { return duplicate_; }

  void awake() override;
  void onApplicationPause(bool paused) override;

 protected:
  // Called when InitializeDate ends; the concrete clock loads its state and raises the event.
  virtual void onDateInitialized() = 0;
  // `now` was set again from its source (a resume, or a window of a reloaded menu).
  virtual void onTimeRefreshed() {}
  void raiseInitialize(bool error, const std::string& message);

 private:
  int64_t deviceNow() const;
  std::vector<std::pair<pg::Ref<pg::Component>, InitializeHandler>> onInitialize_;
  bool initializeRaised_ = false;
  bool initializeError_ = false;
  std::string initializeMessage_;
  bool duplicate_ = false;
};

}  // namespace game
