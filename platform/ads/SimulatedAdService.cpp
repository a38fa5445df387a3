/*
 * Runs a pretend advert as a small state machine: show starts a countdown, beginFrame runs it
 * down, and finish ends it on expiry or close. Listener calls go through the inherited queue, so
 * they arrive a frame after the event that caused them.
 */
#include "platform/ads/SimulatedAdService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace pg {

void SimulatedAdService::setMetaData(std::string category, std::string key, std::string value) {
  logLine("adverts (simulated): metadata ", category, ".", key, " = ", value);
}

void SimulatedAdService::initialize(std::string gameId, bool testMode, std::weak_ptr<AdsListener> listener) {
  logLine("adverts (simulated): initialised for '", gameId, "'", testMode ? " in test mode" : "");
  initialized_ = true;
  post(listener, 1, "onInitComplete", [](AdsListener& l) { l.onInitComplete(); });
}

void SimulatedAdService::load(std::string placement, std::weak_ptr<AdsListener> listener) {
  if (!initialized_) {
    post(listener, 1, "onLoadFailed " + placement, [placement](AdsListener& l) {
      l.onLoadFailed(placement, AdError::NotInitialized, "the advert service is not initialised");
    });
    return;
  }
  post(listener, 1, "onLoaded " + placement, [placement](AdsListener& l) { l.onLoaded(placement); });
}

void SimulatedAdService::show(std::string placement, std::weak_ptr<AdsListener> listener) {
  // A non-empty message is what marks a refusal, so each refusing branch must set one.
  AdError error = AdError::Unknown;
  std::string message;
  if (!initialized_) {
    error = AdError::NotInitialized;
    message = "the advert service is not initialised";
  } else if (showing_) {
    error = AdError::AlreadyShowing;
    message = "an advert is already showing";
  }
  if (!message.empty()) {
    post(listener, 1, "onShowFailed " + placement,
         [placement, error, message](AdsListener& l) { l.onShowFailed(placement, error, message); });
    return;
  }
  float seconds = engine_.settings().getFloat("ads.simulated.seconds", 5.0f);
  // A setting of 0 becomes 0.1 seconds and 300 becomes 60. NaN and infinity fall back to 5, as
  // clamp would let NaN through.
  duration_ = std::isfinite(seconds) ? std::clamp(seconds, 0.1f, 60.0f) : 5.0f;
  secondsLeft_ = duration_;
  showing_ = true;
  placement_ = std::move(placement);
  // Kept for the later click and completion calls, which take no listener of their own.
  listener_ = listener;
  post(listener, 1, "onShowStart " + placement_, [p = placement_](AdsListener& l) { l.onShowStart(p); });
}

void SimulatedAdService::click() {
  if (!showing_) return;
  post(listener_, 1, "onShowClick " + placement_, [p = placement_](AdsListener& l) { l.onShowClick(p); });
}

void SimulatedAdService::close() {
  if (showing_) finish(secondsLeft_ > 0 ? ShowCompletion::Skipped : ShowCompletion::Completed);
}

// The advert counts as over at once, so a new show is accepted before this completion is
// delivered. The name is moved to a local because placement_ is cleared before the call is posted.
void SimulatedAdService::finish(ShowCompletion c) {
  showing_ = false;
  secondsLeft_ = 0;
  std::string p = std::move(placement_);
  placement_.clear();
  post(listener_, 1, "onShowComplete " + p + " " + std::string(showCompletionName(c)),
       [p, c](AdsListener& l) { l.onShowComplete(p, c); });
  listener_.reset();
}

void SimulatedAdService::beginFrame() {
  // Delivery comes first, so an advert started by a listener here already loses this frame's time
  // below.
  deliverDue();
  if (!showing_) return;
  secondsLeft_ -= engine_.time().unscaledDeltaTime();
  // The small margin absorbs rounding left by many subtractions, which could otherwise cost one
  // more frame.
  if (secondsLeft_ <= 1e-4f) finish(ShowCompletion::Completed);
}

}  // namespace pg
