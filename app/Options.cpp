#include "app/Options.h"

#include <cstdlib>

namespace game {

std::string usage() {
  return "usage: partygame [options]\n"
         "  (no options)            open the menu in a window\n"
         "  --headless              no window: fixed 1/60 s frames, seeded random\n"
         "  --scene NAME|SLOT       scene to play (headless: required)\n"
         "  --players N             seats in play, 1 to 4 (default 1)\n"
         "  --seconds S             scaled seconds to play headless (default 10)\n"
         "  --prefs FILE            preferences file\n"
         "  --settings FILE         settings file (key = value lines)\n"
         "  --set KEY=VALUE         one setting\n"
         "  --lang CODE             system language (for example en, tr, de)\n"
         "  --seed N                random seed\n"
         "  --dev-keys              developer keyboard shortcuts\n"
         "  --dump-prefs            add the preferences to the headless result\n"
         "  --screenshot FILE       write a PNG of the window ...\n"
         "  --after S               ... after S seconds, then exit\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  auto need = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  auto number = [&](const std::string& name, const std::string& v, double& out) {
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0') {
      error = name + ": not a number: " + v;
      return false;
    }
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    double n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev-keys") {
      o.devKeys = true;
    } else if (a == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene" || a == "--prefs" || a == "--settings" || a == "--lang" || a == "--screenshot" ||
               a == "--set") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      if (a == "--scene") o.scene = *v;
      if (a == "--prefs") o.prefsPath = *v;
      if (a == "--settings") o.settingsPath = *v;
      if (a == "--lang") o.language = *v;
      if (a == "--screenshot") o.screenshot = *v;
      if (a == "--set") {
        auto eq = v->find('=');
        if (eq == std::string::npos || eq == 0) {
          error = "--set needs KEY=VALUE";
          return std::nullopt;
        }
        o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
      }
    } else if (a == "--players" || a == "--seconds" || a == "--seed" || a == "--after") {
      auto v = need(i, a);
      if (!v || !number(a, *v, n)) return std::nullopt;
      if (a == "--players") {
        if (n < 1 || n > 4 || n != static_cast<int>(n)) {
          error = "--players takes 1 to 4";
          return std::nullopt;
        }
        o.players = static_cast<int>(n);
      }
      if (a == "--seconds") {
        if (n < 0) {
          error = "--seconds must not be negative";
          return std::nullopt;
        }
        o.seconds = n;
      }
      if (a == "--seed") o.seed = static_cast<unsigned long long>(n);
      if (a == "--after") o.screenshotAfter = n;
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return o;
}

std::string defaultPrefsPath() {
  std::string base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.local/share";
  else
    base = ".";
  return base + "/partygame/prefs.json";
}

}  // namespace game
