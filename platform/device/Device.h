#pragma once
// The device around the game: vibration, platform identity, system language,
// keeping the screen awake, quitting and opening web links.
//
// Headless, vibrations and opened links are recorded instead of carried out,
// so tests can read them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace pg {

enum class Platform { Desktop, Android, IOS };
std::string_view platformName(Platform p);  // "Desktop", "Android", "iOS"

class Device : public EngineService {
 public:
  explicit Device(Engine& engine);
  ~Device() override;

  // A pulse of `ms` milliseconds; 0 does nothing, and a negative length or one
  // above 5000 is refused with a log line.
  void vibrate(int ms);
  // The window sets this to rumble gamepads.
  void setRumbleHook(std::function<void(int ms)> hook) { rumble_ = std::move(hook); }
  // Headless: every accepted pulse, in order.
  const std::vector<int>& vibrations() const { return vibrations_; }

  // Desktop, unless the setting "device.platform" says "Android" or "iOS".
  Platform platform() const;
  // The setting "language" ("English" when unset).
  std::string language() const;

  void setKeepScreenAwake(bool on) { keepAwake_ = on; }
  bool keepScreenAwake() const { return keepAwake_; }

  // Ends the game at the end of this frame.
  void quit();

  // Opens an http or https link in the desktop's browser (the program in the
  // setting "device.opener", default "xdg-open", started without a shell).
  // Anything else is refused with a log line. Headless, the link is recorded.
  // True when the link was accepted.
  bool openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Reaps finished opener processes.
  void endFrame() override;

 private:
  bool launch(const std::string& url);
  Engine& engine_;
  std::function<void(int)> rumble_;
  std::vector<int> vibrations_;
  std::vector<std::string> openedUrls_;
  std::vector<int> children_;  // opener processes not yet reaped
  bool keepAwake_ = false;
};

// Whether `url` is an http or https link that may be handed to a browser.
bool isWebLink(std::string_view url);

}  // namespace pg
