#pragma once
// The advertising service and its listener.
//
// Every listener call arrives on the main thread at the start of a frame, never
// inside the call that caused it; a listener that no longer exists when its
// call is due is skipped. Headless the service is scripted by the test
// (ScriptedAdService); in a window it is a simulated full-screen advert
// (SimulatedAdService) that the window draws.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace pg {

enum class ShowCompletion { Completed, Skipped, Indeterminate };
std::string_view showCompletionName(ShowCompletion c);  // "completed", "skipped", "indeterminate"

enum class AdError { Unknown, NotSupported, NotInitialized, InvalidArgument, NoFill, AlreadyShowing };
std::string_view adErrorName(AdError e);

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void onInitComplete() {}
  virtual void onInitFailed(AdError /*error*/, const std::string& /*message*/) {}
  virtual void onLoaded(const std::string& /*placement*/) {}
  virtual void onLoadFailed(const std::string& /*placement*/, AdError /*error*/, const std::string& /*message*/) {}
  virtual void onShowFailed(const std::string& /*placement*/, AdError /*error*/, const std::string& /*message*/) {}
  virtual void onShowStart(const std::string& /*placement*/) {}
  virtual void onShowClick(const std::string& /*placement*/) {}
  virtual void onShowComplete(const std::string& /*placement*/, ShowCompletion /*completion*/) {}
};

class AdService : public EngineService {
 public:
  explicit AdService(Engine& engine) : engine_(engine) {}

  virtual bool supported() const = 0;
  // Privacy metadata, e.g. ("privacy", "mode", "mixed") for an audience of mixed ages.
  virtual void setMetaData(std::string category, std::string key, std::string value) = 0;
  virtual void initialize(std::string gameId, bool testMode, std::weak_ptr<AdsListener> listener) = 0;
  virtual void load(std::string placement, std::weak_ptr<AdsListener> listener) = 0;
  virtual void show(std::string placement, std::weak_ptr<AdsListener> listener) = 0;
  virtual void hideBanner() = 0;

  // Listener calls queued and not yet delivered.
  size_t queuedCalls() const { return queue_.size(); }
  // What reached a listener, in order ("onShowComplete rewardedVideo completed").
  const std::vector<std::string>& delivered() const { return delivered_; }

  void beginFrame() override { deliverDue(); }

 protected:
  // Queues `call` for the start of the frame `frames` frames from now (at least the next one).
  void post(std::weak_ptr<AdsListener> listener, int frames, std::string what, std::function<void(AdsListener&)> call);
  void deliverDue();
  Engine& engine_;

 private:
  struct Pending {
    int64_t dueFrame;
    uint64_t seq;
    std::weak_ptr<AdsListener> listener;
    std::string what;
    std::function<void(AdsListener&)> call;
  };
  std::vector<Pending> queue_;
  std::vector<std::string> delivered_;
  uint64_t seq_ = 0;
};

// The engine's advertising service; the first use installs the default for the
// engine (scripted headless, simulated in a window).
AdService& adService(Engine& engine);

// Replaces the engine's advertising service with a new T.
template <class T>
T& installAdService(Engine& engine) {
  auto s = std::make_unique<T>(engine);
  T& ref = *s;
  engine.installService<AdService>(std::move(s));
  return ref;
}

// Game identifiers and placement names are settings:
// "ads.gameId.android", "ads.gameId.ios" (the desktop build uses the Android one,
// as development builds do), and "ads.placement.<role>" for the roles
// "rewardedVideo", "interstitial", "video" and "banner" (default: the role itself).
std::string adGameId(const Settings& settings, Platform platform);
std::string adPlacement(const Settings& settings, std::string_view role);

}  // namespace pg
