/*
 * Decides which service addresses the game may use and derives their defaults. refuseRoot tests an
 * address and gives the reason against it; usableRoot turns that into a log line and an empty
 * result, which callers take as "send nothing".
 */
#include "online/BackendRoot.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/web/Http.h"

namespace game {

std::string refuseRoot(std::string_view root) {
  if (root.empty()) return "no address set";
  if (root.back() != '/') return "the address must end in '/'";
  bool https = root.substr(0, 8) == "https://";
  bool http = root.substr(0, 7) == "http://";
  if (!https && !http) return "only https (or http to this computer) is used";
  std::string_view rest = root.substr(https ? 8 : 7);
  std::string_view authority = rest.substr(0, rest.find('/'));
  // An '@' would put other text in front of the real host, and the loopback test below reads the
  // host from the front.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return "no usable host";
  // A '?' or '#' would push the path appended later into the query or fragment. The cast keeps
  // bytes above 127 from counting as negative.
  for (char c : root)
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '\\') return "unusable characters";
  if (https) return {};
  std::string_view host = authority;
  // An IPv6 host has colons of its own, so it is cut at ']': "[::1]:47110" gives "[::1]".
  if (host.front() == '[') {
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  if (!pg::isLoopbackHost(host)) return "plain http is used only to this computer";
  return {};
}

std::string usableRoot(const pg::Settings& settings, std::string_view key) {
  std::string root = settings.get(key);
  std::string why = refuseRoot(root);
  if (why.empty()) return root;
  pg::logLine("online: the setting '", key, "' is not used (", why, ")");
  return {};
}

void applyOnlineDefaults(pg::Settings& settings) {
  settings.setDefault("backendRoot", kDefaultBackendRoot);
  // Read back after the default is set, so the two derived addresses follow a root that was
  // already configured.
  const std::string root = settings.get("backendRoot");
  settings.setDefault("worldCupRoot", root + "worldcup/");
  // A refused root has nothing to check, so the game reads as offline.
  settings.setDefault("network.checkUrl", refuseRoot(root).empty() ? root + "ping" : "");
  settings.setDefault("network.checkExpect", "\"ladder\"");
}

}  // namespace game
