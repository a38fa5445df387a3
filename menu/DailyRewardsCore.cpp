/*
 * Obtains the current time, advances it by frames and tells windows when it is ready. A concrete
 * clock runs InitializeDate, which ends in onDateInitialized, and from there raiseInitialize calls
 * the subscribers. Afterwards TickTime moves now forward, while RefreshTime sets it again from its
 * source after a pause or for a late subscriber. awake marks a second clock of the same type and
 * id as a duplicate, and the instance lookups pass over it.
 */
#include "menu/DailyRewardsCore.h"

#include <cstdio>

#include "menu/CloudClockBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/web/WorldTime.h"

namespace game {

int64_t DailyRewardsCore::deviceNow() const { return engine().wallClock().nowUnixMillis(); }
int DailyRewardsCore::localOffsetMinutes() const { return engine().wallClock().localOffsetMinutes(); }

std::string DailyRewardsCore::instanceKey(const char* key) const {
  return instanceId == 0 ? std::string(key) : std::string(key) + "_" + std::to_string(instanceId);
}

void DailyRewardsCore::awake() {
  // The setting can only switch the world time off; a component with useCloudClock false stays on
  // the device clock.
  useCloudClock = useCloudClock && engine().settings().getBool("rewards.useCloudClock", true);
  if (cloudClockList.empty()) cloudClockList.push_back({"world time", pg::worldTimeAddress(engine().settings())});
  if (isSingleton) {
    // Only a root object is carried across a load.
    if (gameObject().parent()) pg::logLine(typeName(), ": not a root object; it will not survive a scene load");
    gameObject().surviveLoads = true;
  }
  // This clock is not yet marked, so it counts itself and 2 means another live one exists. The
  // mark makes later lookups skip it and lets the concrete clock's start return early.
  if (GetInstanceCount() >= 2) {
    // The menu was loaded again: the clock of the earlier load stays.
    duplicate_ = true;
    scene().destroy(&gameObject());
  }
}

int DailyRewardsCore::GetInstanceCount() const {
  int n = 0;
  for (auto* c : scene().findComponents<DailyRewardsCore>())
    if (!c->duplicate_ && !c->gameObject().isDestroyed() && std::string_view(c->typeName()) == typeName() &&
        c->instanceId == instanceId)
      ++n;
  return n;
}

DailyRewardsCore* DailyRewardsCore::GetInstance(int id) const {
  for (auto* c : scene().findComponents<DailyRewardsCore>())
    if (!c->duplicate_ && !c->gameObject().isDestroyed() && std::string_view(c->typeName()) == typeName() &&
        c->instanceId == id)
      return c;
  return nullptr;
}

pg::Routine DailyRewardsCore::InitializeDate() {
  if (!useCloudClock) {
    now = deviceNow();
    isInitialized = true;
    onDateInitialized();
    co_return;
  }
  auto& builder = CloudClockBuilder::of(engine());
  if (builder.currentState == CloudClockBuilder::State::NotInitialized)
    builder.InitializeCloudClock(cloudClockList, maxRetries);
  // A second clock started at the same time waits for the first one's fetch.
  if (builder.currentState == CloudClockBuilder::State::Initializing)
    co_await pg::waitUntil([&builder] { return builder.currentState != CloudClockBuilder::State::Initializing; });
  // The state is read again here because a run without entries fails inside InitializeCloudClock,
  // and one finished in an earlier scene skips the wait. Both outcomes reach onDateInitialized.
  if (builder.currentState == CloudClockBuilder::State::Initialized) {
    now = builder.cloudClockDate();
    isInitialized = true;
  } else {
    isErrorConnect = true;
    errorMessage = builder.errorMessage;
  }
  onDateInitialized();
}

void DailyRewardsCore::RefreshTime() {
  if (!useCloudClock) {
    now = deviceNow();
    return;
  }
  auto& builder = CloudClockBuilder::of(engine());
  if (builder.currentState == CloudClockBuilder::State::Initialized) now = builder.cloudClockDate();
}

void DailyRewardsCore::TickTime() {
  if (!isInitialized) return;
  now += static_cast<int64_t>(static_cast<double>(time().unscaledDeltaTime()) * 1000.0);
  if (useCloudClock) CloudClockBuilder::of(engine()).setCloudClockDate(now);
}

void DailyRewardsCore::onApplicationPause(bool paused) {
  // The world time runs on with the device clock, so a resume picks up the time spent away.
  if (!paused && isInitialized) {
    RefreshTime();
    onTimeRefreshed();
  }
}

// The sign is split off first so the remainders stay positive: -3,661,000 gives "-01:01:01", and
// 90,061,000, a day more than that span, gives "01:01:01".
std::string DailyRewardsCore::GetFormattedTime(int64_t spanMillis) {
  const bool negative = spanMillis < 0;
  int64_t s = (negative ? -spanMillis : spanMillis) / 1000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02d:%02d:%02d", negative ? "-" : "", static_cast<int>(s / 3600 % 24),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return buf;
}

void DailyRewardsCore::subscribeInitialize(pg::Component& who, InitializeHandler handler) {
  // Keeps one entry per component, so subscribing again replaces the old handler.
  unsubscribeInitialize(who);
  if (initializeRaised_) {
    // The clock survived a scene load and was not ticked meanwhile.
    if (isInitialized) {
      RefreshTime();
      onTimeRefreshed();
    }
    handler(initializeError_, initializeMessage_);
  }
  onInitialize_.emplace_back(pg::Ref<pg::Component>(&who), std::move(handler));
}

void DailyRewardsCore::unsubscribeInitialize(pg::Component& who) {
  std::erase_if(onInitialize_, [&](const auto& e) { return !e.first || e.first.get() == &who; });
}

void DailyRewardsCore::raiseInitialize(bool error, const std::string& message) {
  // The outcome is stored before the calls, for subscribers that come later. The loop runs over a
  // copy because a handler may subscribe or unsubscribe and so change onInitialize_.
  initializeRaised_ = true;
  initializeError_ = error;
  initializeMessage_ = message;
  auto handlers = onInitialize_;
  for (auto& [who, fn] : handlers)
    if (who) fn(error, message);
}

}  // namespace game
