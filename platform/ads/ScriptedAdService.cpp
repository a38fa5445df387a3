/*
 * Plays back advert outcomes chosen in advance and records the calls made to it. A request is
 * first logged in calls_, then checked by refuse, and then answered from the placement's script
 * through the inherited queue. Setup should therefore come before the request it is meant to
 * shape, as the script is read when the request is made, not when the answer is delivered.
 */
#include "platform/ads/ScriptedAdService.h"

#include <algorithm>

namespace pg {

int ScriptedAdService::count(std::string_view op) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCall& c) { return c.op == op; }));
}

// Category and key are joined with a dot, as in setMetaData, so the two must build the key alike.
std::string ScriptedAdService::metaData(const std::string& category, const std::string& key) const {
  auto it = meta_.find(category + "." + key);
  return it == meta_.end() ? std::string() : it->second;
}

const PlacementScript& ScriptedAdService::scriptFor(const std::string& placement) const {
  auto it = scripts_.find(placement);
  return it == scripts_.end() ? default_ : it->second;
}

void ScriptedAdService::setMetaData(std::string category, std::string key, std::string value) {
  // The record takes copies, so it must precede the move of value below.
  calls_.push_back({"setMetaData", {category, key, value}});
  meta_[category + "." + key] = std::move(value);
}

void ScriptedAdService::initialize(std::string gameId, bool testMode, std::weak_ptr<AdsListener> listener) {
  calls_.push_back({"initialize", {gameId, testMode ? "test" : "live"}});
  // This path leaves initRequested_ unset, so if support is switched on later, loads and shows are
  // still refused until initialize is called again.
  if (!supported_) {
    post(listener, 1, "onInitFailed", [](AdsListener& l) {
      l.onInitFailed(AdError::NotSupported, "adverts are not supported on this device");
    });
    return;
  }
  // Set at the request, not at its completion, so a load made before onInitComplete arrives is
  // already accepted if the script lets initialisation succeed.
  initRequested_ = true;
  if (initSucceeds_)
    post(listener, initFrames_, "onInitComplete", [](AdsListener& l) { l.onInitComplete(); });
  else
    post(listener, initFrames_, "onInitFailed",
         [](AdsListener& l) { l.onInitFailed(AdError::Unknown, "scripted initialisation failure"); });
}

bool ScriptedAdService::refuse(const std::string& placement, const std::weak_ptr<AdsListener>& listener,
                               bool isShow) {
  // The first failing check decides the error: an empty placement on an unsupported device reports
  // NotSupported, not InvalidArgument. A refusal arrives on the next frame, whatever delay the
  // placement's script sets.
  AdError error;
  std::string message;
  if (!supported_) {
    error = AdError::NotSupported;
    message = "adverts are not supported on this device";
  } else if (!initRequested_ || !initSucceeds_) {
    error = AdError::NotInitialized;
    message = "the advert service is not initialised";
  } else if (placement.empty()) {
    error = AdError::InvalidArgument;
    message = "no placement named";
  } else {
    return false;
  }
  if (isShow)
    post(listener, 1, "onShowFailed " + placement,
         [placement, error, message](AdsListener& l) { l.onShowFailed(placement, error, message); });
  else
    post(listener, 1, "onLoadFailed " + placement,
         [placement, error, message](AdsListener& l) { l.onLoadFailed(placement, error, message); });
  return true;
}

void ScriptedAdService::load(std::string placement, std::weak_ptr<AdsListener> listener) {
  calls_.push_back({"load", {placement}});
  if (refuse(placement, listener, false)) return;
  const PlacementScript& s = scriptFor(placement);
  if (s.loads)
    post(listener, s.frames, "onLoaded " + placement, [placement](AdsListener& l) { l.onLoaded(placement); });
  else
    post(listener, s.frames, "onLoadFailed " + placement, [placement](AdsListener& l) {
      l.onLoadFailed(placement, AdError::NoFill, "scripted load failure");
    });
}

// An earlier load is not required. With frames = 3, a show at frame 10 reports its start and click
// at frame 11 and its completion at 13. With frames = 1 they share frame 11 and keep the order in
// which they are posted here.
void ScriptedAdService::show(std::string placement, std::weak_ptr<AdsListener> listener) {
  calls_.push_back({"show", {placement}});
  if (refuse(placement, listener, true)) return;
  const PlacementScript& s = scriptFor(placement);
  if (s.show == AdOutcome::ShowFails) {
    post(listener, s.frames, "onShowFailed " + placement, [placement](AdsListener& l) {
      l.onShowFailed(placement, AdError::NoFill, "scripted show failure");
    });
    return;
  }
  post(listener, 1, "onShowStart " + placement, [placement](AdsListener& l) { l.onShowStart(placement); });
  if (s.click)
    post(listener, 1, "onShowClick " + placement, [placement](AdsListener& l) { l.onShowClick(placement); });
  // ShowFails has returned above, so the last branch stands for Indeterminate alone.
  ShowCompletion c = s.show == AdOutcome::Completed ? ShowCompletion::Completed
                     : s.show == AdOutcome::Skipped ? ShowCompletion::Skipped
                                                    : ShowCompletion::Indeterminate;
  post(listener, s.frames, "onShowComplete " + placement + " " + std::string(showCompletionName(c)),
       [placement, c](AdsListener& l) { l.onShowComplete(placement, c); });
}

void ScriptedAdService::hideBanner() { calls_.push_back({"hideBanner", {}}); }

}  // namespace pg
