/*
 * Carries out the game's requests to the device or, when the engine is headless, records them. A
 * link is checked by isWebLink(), handed to launch(), which starts an opener process and keeps its
 * id, and endFrame() later collects the processes that have finished without waiting for the
 * others. Platform and language are read from the settings at each call, so a changed setting
 * takes effect at once.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace pg {

namespace {

constexpr int kMaxVibrationMs = 5000;
constexpr size_t kMaxUrlLength = 4096;

// Only s is lowered, so the prefix must be given in lower case. The cast keeps bytes above 0x7f
// from reaching tolower as negative values, which it does not accept.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Enough of a link to show in a log line without flooding it.
std::string shortened(std::string_view s) {
  std::string out;
  // Control characters turn into '?', so a link with a line break still logs as one line.
  for (unsigned char c : s.substr(0, 80)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  if (s.size() > 80) out += "...";
  return out;
}

}  // namespace

std::string_view platformName(Platform p) {
  switch (p) {
    case Platform::Desktop:
      return "Desktop";
    case Platform::Android:
      return "Android";
    case Platform::IOS:
      return "iOS";
  }
  return "Desktop";
}

bool isWebLink(std::string_view url) {
  size_t hostStart;
  if (startsWithNoCase(url, "https://"))
    hostStart = 8;
  else if (startsWithNoCase(url, "http://"))
    hostStart = 7;
  else
    return false;
  if (url.size() > kMaxUrlLength || url.size() <= hostStart) return false;
  unsigned char first = static_cast<unsigned char>(url[hostStart]);
  if (first == '/' || first == '?' || first == '#') return false;  // no host
  // A browser would guess at spaces and control characters; a link from a setting has none.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

Device::Device(Engine& engine) : engine_(engine) {}

Device::~Device() {
  // The browser outlives the game; only the finished opener processes are reaped.
  endFrame();
}

void Device::vibrate(int ms) {
  if (ms == 0) return;  // a pulse length of zero is "no pulse"
  if (ms < 0 || ms > kMaxVibrationMs) {
    logLine("device: vibration of ", ms, " ms refused (1 to ", kMaxVibrationMs, ")");
    return;
  }
  // Comes after the range check, so the record holds only lengths from 1 to 5000.
  if (engine_.headless()) {
    vibrations_.push_back(ms);
    return;
  }
  if (rumble_) rumble_(ms);
}

Platform Device::platform() const {
  std::string forced = engine_.settings().get("device.platform");
  if (forced.empty() || forced == "Desktop") return Platform::Desktop;
  if (forced == "Android") return Platform::Android;
  if (forced == "iOS") return Platform::IOS;
  // The match is exact, so "android" lands here too, and the line is logged on every call while
  // the setting stays that way.
  logLine("device: the setting 'device.platform' holds '", forced, "'; using Desktop");
  return Platform::Desktop;
}

std::string Device::language() const { return engine_.settings().get("language", "English"); }

void Device::quit() { engine_.quit(); }

bool Device::openUrl(std::string_view url) {
  if (!isWebLink(url)) {
    logLine("device: refused to open '", shortened(url), "': only http and https links are opened");
    return false;
  }
  std::string link(url);
  if (engine_.headless()) {
    openedUrls_.push_back(std::move(link));
    return true;
  }
  // Outside headless mode, true means the opener process was started, not that a page was shown.
  return launch(link);
}

bool Device::launch(const std::string& url) {
  std::string opener = engine_.settings().get("device.opener", "xdg-open");
  // An argument vector, never a shell: the link cannot become a command.
  std::vector<char*> argv = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Looks the opener up in PATH and returns the error number itself, which is why rc and not errno
  // goes to strerror.
  int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    logLine("device: could not start '", opener, "': ", std::strerror(rc));
    return false;
  }
  openedUrls_.push_back(url);
  children_.push_back(pid);
  return true;
}

void Device::endFrame() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    // WNOHANG returns 0 for a process still running, which stays in the list. Its own id means it
    // has just been reaped, and ECHILD that there is nothing left to wait for; both drop the
    // entry, so no finished opener lingers as a zombie.
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace pg
