#pragma once
// The advertising service of headless tests: each placement's outcome is
// scripted, arrives after a set number of frames, and every call is recorded.
//
//   auto& ads = pg::installAdService<pg::ScriptedAdService>(engine);
//   ads.script("rewardedVideo", {.show = pg::AdOutcome::Skipped, .frames = 3});
#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace pg {

enum class AdOutcome { Completed, Skipped, Indeterminate, ShowFails };

struct PlacementScript {
  bool loads = true;  // false: a load reports "failed to load"
  AdOutcome show = AdOutcome::Completed;
  bool click = false;  // a click is reported between start and completion
  int frames = 1;      // frames from the call to its outcome (at least 1)
};

struct AdCall {
  std::string op;  // "setMetaData", "initialize", "load", "show", "hideBanner"
  std::vector<std::string> args;
  bool operator==(const AdCall&) const = default;
};

class ScriptedAdService : public AdService {
 public:
  explicit ScriptedAdService(Engine& engine) : AdService(engine) {}

  void setSupported(bool on) { supported_ = on; }
  void scriptInit(bool succeeds, int frames = 1) {
    initSucceeds_ = succeeds;
    initFrames_ = frames;
  }
  void script(std::string placement, PlacementScript s) { scripts_[std::move(placement)] = s; }
  // For placements without a script of their own (loads, completes, after 1 frame).
  void setDefaultScript(PlacementScript s) { default_ = s; }

  // Every call, in order. initialize records its id and "test" or "live".
  const std::vector<AdCall>& calls() const { return calls_; }
  int count(std::string_view op) const;
  // The value set by setMetaData, empty when unset.
  std::string metaData(const std::string& category, const std::string& key) const;

  bool supported() const override { return supported_; }
  void setMetaData(std::string category, std::string key, std::string value) override;
  void initialize(std::string gameId, bool testMode, std::weak_ptr<AdsListener> listener) override;
  void load(std::string placement, std::weak_ptr<AdsListener> listener) override;
  void show(std::string placement, std::weak_ptr<AdsListener> listener) override;
  void hideBanner() override;

 private:
  const PlacementScript& scriptFor(const std::string& placement) const;
  // Reports a load or show that cannot go ahead; true when it was refused.
  bool refuse(const std::string& placement, const std::weak_ptr<AdsListener>& l, bool isShow);
  bool supported_ = true;
  bool initSucceeds_ = true;
  int initFrames_ = 1;
  bool initRequested_ = false;
  std::map<std::string, PlacementScript, std::less<>> scripts_;
  PlacementScript default_;
  std::map<std::string, std::string> meta_;
  std::vector<AdCall> calls_;
};

}  // namespace pg
