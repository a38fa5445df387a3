#pragma once
// The advertising service of the window: a simulated full-screen advert with
// a countdown and a close button. This is only the model; the window draws
// it from isShowing(), secondsLeft() and placement(), and forwards the close
// button to close() and a tap on the advert to click().
//
// The countdown runs on real time (adverts show while the game is paused) and
// lasts the setting "ads.simulated.seconds" (default 5). It completes when the
// countdown ends; closing it earlier skips it.
#include <string>

#include "platform/ads/AdService.h"

namespace pg {

class SimulatedAdService : public AdService {
 public:
  explicit SimulatedAdService(Engine& engine) : AdService(engine) {}

  bool isShowing() const { return showing_; }
  const std::string& placement() const { return placement_; }
  float secondsLeft() const { return showing_ ? secondsLeft_ : 0.0f; }
  float duration() const { return duration_; }
  void close();
  void click();

  bool supported() const override { return true; }
  void setMetaData(std::string category, std::string key, std::string value) override;
  void initialize(std::string gameId, bool testMode, std::weak_ptr<AdsListener> listener) override;
  void load(std::string placement, std::weak_ptr<AdsListener> listener) override;
  void show(std::string placement, std::weak_ptr<AdsListener> listener) override;
  void hideBanner() override {}

  void beginFrame() override;

 private:
  void finish(ShowCompletion c);
  bool initialized_ = false;
  bool showing_ = false;
  std::string placement_;
  std::weak_ptr<AdsListener> listener_;
  float duration_ = 5.0f;
  float secondsLeft_ = 0.0f;
};

}  // namespace pg
