/*
 * Holds advert listener calls in a queue and hands them over at the start of a later frame, and
 * picks the service an engine uses. Implementations call post, and beginFrame runs deliverDue,
 * which takes out what is due and calls the listeners that still exist.
 */
#include "platform/ads/AdService.h"

#include <algorithm>

#include "platform/ads/ScriptedAdService.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/core/Log.h"

namespace pg {

std::string_view showCompletionName(ShowCompletion c) {
  switch (c) {
    case ShowCompletion::Completed:
      return "completed";
    case ShowCompletion::Skipped:
      return "skipped";
    case ShowCompletion::Indeterminate:
      return "indeterminate";
  }
  return "indeterminate";
}

std::string_view adErrorName(AdError e) {
  switch (e) {
    case AdError::Unknown:
      return "unknown";
    case AdError::NotSupported:
      return "not supported";
    case AdError::NotInitialized:
      return "not initialised";
    case AdError::InvalidArgument:
      return "invalid argument";
    case AdError::NoFill:
      return "no advert to show";
    case AdError::AlreadyShowing:
      return "an advert is already showing";
  }
  return "unknown";
}

// At frame 100, frames of 0 or 1 both give a due frame of 101, and 3 gives 103. seq records the
// posting order for calls due in the same frame.
void AdService::post(std::weak_ptr<AdsListener> listener, int frames, std::string what,
                     std::function<void(AdsListener&)> call) {
  int64_t due = engine_.time().frameCount() + std::max(1, frames);
  queue_.push_back({due, seq_++, std::move(listener), std::move(what), std::move(call)});
}

void AdService::deliverDue() {
  const int64_t now = engine_.time().frameCount();
  // Due calls are moved out before a listener runs, because a listener may post again and change
  // queue_ while it would still be walked.
  std::vector<Pending> due;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->dueFrame <= now) {
      due.push_back(std::move(*it));
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  // Earlier frames go first, then posting order, so a start posted before a completion for the
  // same frame also arrives before it.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.seq < b.seq;
  });
  // Calls queued by a listener during delivery wait for a later frame.
  for (auto& p : due) {
    std::shared_ptr<AdsListener> l = p.listener.lock();
    if (!l) continue;  // its owner is gone: the call is dropped
    // Recorded before the call, so a listener call that throws still counts as delivered.
    delivered_.push_back(p.what);
    try {
      p.call(*l);
    } catch (const std::exception& e) {
      logLine("adverts: listener call ", p.what, " failed: ", e.what());
    } catch (...) {
      logLine("adverts: listener call ", p.what, " failed");
    }
  }
}

AdService& adService(Engine& engine) {
  if (AdService* s = engine.findService<AdService>()) return *s;
  if (engine.headless()) return installAdService<ScriptedAdService>(engine);
  return installAdService<SimulatedAdService>(engine);
}

std::string adGameId(const Settings& settings, Platform platform) {
  // Platforms other than iOS share the Android setting.
  if (platform == Platform::IOS) return settings.get("ads.gameId.ios", "partygame-ios");
  return settings.get("ads.gameId.android", "partygame-android");
}

std::string adPlacement(const Settings& settings, std::string_view role) {
  return settings.get("ads.placement." + std::string(role), std::string(role));
}

}  // namespace pg
