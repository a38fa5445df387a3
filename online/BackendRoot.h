#pragma once
// The addresses of the online services, as settings:
//   backendRoot    the ladder ("http://127.0.0.1:47110/" by default, the local ladder server)
//   worldCupRoot   the country league (backendRoot + "worldcup/")
//   network.checkUrl  the reachability check (backendRoot + "ping")
// A root is used only when it is https, or plain http to this computer
// (127.0.0.0/8, localhost, [::1]): ids and tokens never cross a network in the clear.
#include <string>
#include <string_view>

namespace pg {
class Settings;
}

namespace game {

inline constexpr int kLadderPort = 47110;
inline constexpr const char* kDefaultBackendRoot = "http://127.0.0.1:47110/";

// Empty when the root may be used, else why not.
std::string refuseRoot(std::string_view root);

// The setting's root when it may be used; empty, with a log line, otherwise.
std::string usableRoot(const pg::Settings& settings, std::string_view key);

// Defaults for the three settings; values already set are kept.
void applyOnlineDefaults(pg::Settings& settings);

}  // namespace game
