/*
 * Fetches the world time over HTTP and keeps it as a pair of anchors, world and device, from which
 * later readings are derived. InitializeCloudClock sends the first request, beginFrame picks up
 * the reply, and attemptFailed or succeed moves the state on. entry_ and connectionRetries mark
 * the place in the list. A date from cloudClockDate has a meaning only once an anchor has been
 * set.
 */
#include "menu/CloudClockBuilder.h"

#include "platform/core/Log.h"
#include "platform/web/Http.h"
#include "platform/web/WorldTime.h"

namespace game {

namespace {
// Must stay equal to the default of CloudClock::timeFormat: if only one of the two changes,
// entries that keep the default fail every attempt.
constexpr const char* kSupportedFormat = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
}

const char* stateName(CloudClockBuilder::State s) {
  switch (s) {
    case CloudClockBuilder::State::NotInitialized:
      return "NotInitialized";
    case CloudClockBuilder::State::Initializing:
      return "Initializing";
    case CloudClockBuilder::State::Initialized:
      return "Initialized";
    case CloudClockBuilder::State::FailedToInitialize:
      return "FailedToInitialize";
  }
  return "?";
}

int64_t CloudClockBuilder::deviceNow() const { return engine_.wallClock().nowUnixMillis(); }

void CloudClockBuilder::InitializeCloudClock(std::vector<CloudClock> entries, int attemptsPerEntry) {
  if (currentState != State::NotInitialized) return;
  currentState = State::Initializing;
  entries_ = std::move(entries);
  attempts_ = attemptsPerEntry < 1 ? 1 : attemptsPerEntry;
  entry_ = 0;
  connectionRetries = 0;
  if (entries_.empty()) {
    errorMessage = "no world-time entries";
    pg::logLine("Error Loading Cloud Clock: no entries to try");
    currentState = State::FailedToInitialize;
    return;
  }
  sendAttempt();
}

void CloudClockBuilder::sendAttempt() {
  const CloudClock& e = entries_[entry_];
  if (e.timeFormat != kSupportedFormat) {
    request_.reset();
    attemptFailed("the time format '" + e.timeFormat + "' is not supported");
    return;
  }
  request_ = engine_.service<pg::Http>().getJson(e.url);
}

// Counts failures per entry. With attempts_ = 3 and two entries, failures 1 and 2 resend, failure
// 3 moves to the second entry with the count back at 0, and the sixth failure ends the run.
void CloudClockBuilder::attemptFailed(const std::string& error) {
  const CloudClock& e = entries_[entry_];
  ++connectionRetries;
  errorMessage = error;
  if (connectionRetries < attempts_) {
    pg::logLine("Error Loading Cloud Clock ", e.url, ". Retrying connection ", connectionRetries);
    sendAttempt();
    return;
  }
  pg::logLine("Error Loading Cloud Clock: ", e.url, " Error:", error);
  ++entry_;
  connectionRetries = 0;
  if (entry_ >= entries_.size()) {
    currentState = State::FailedToInitialize;
    return;
  }
  sendAttempt();
}

void CloudClockBuilder::succeed(int64_t worldMillis) {
  request_.reset();
  setCloudClockDate(worldMillis);
  const pg::CivilTime t = pg::localTime(engine_.wallClock(), worldMillis);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  pg::logLine("Time Cloud Clock: ", buf);
  currentState = State::Initialized;
}

void CloudClockBuilder::beginFrame() {
  if (currentState != State::Initializing || !request_ || !request_->done()) return;
  // Moved out first because attemptFailed may store a new request in request_, while r keeps alive
  // the error text passed by reference.
  auto r = std::move(request_);
  if (!r->ok()) {
    attemptFailed(r->error);
    return;
  }
  // A reply without a usable date counts as a failed attempt.
  auto w = pg::parseWorldTimeReply(r->body);
  if (!w) {
    attemptFailed("the reply holds no date in the expected format");
    return;
  }
  succeed(w->unixMillis);
}

// Example: world time 1,000,000 anchored at device time 400,000 reads 1,060,000 when the device
// shows 460,000.
int64_t CloudClockBuilder::cloudClockDate() const { return worldAtAnchor_ + (deviceNow() - deviceAtAnchor_); }

void CloudClockBuilder::setCloudClockDate(int64_t unixMillis) {
  worldAtAnchor_ = unixMillis;
  deviceAtAnchor_ = deviceNow();
}

}  // namespace game
