/*
 * Turns the command line into an Options value and holds the strict number parsers that the script
 * parser shares. parseOptions walks the arguments once from left to right; a bad one fills error
 * and ends the parse with nothing returned. Timed actions from --tap, --key, --stick and --script
 * all join one list in the order given. Rules that span several options are tested after the walk,
 * when their final values are known, so the order of options does not matter to them.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace game {

namespace {

// A longer headless run is a mistake (or a run that never ends), not a test.
constexpr double kMaxRunSeconds = 24 * 60 * 60;

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "3x" leaves ptr short of end and is refused. A value too big for T comes back in ec. For an
// unsigned T a minus sign is no digit, so "-1" as a seed fails instead of wrapping round.
template <class T>
std::optional<T> parseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> parseNumber(const std::string& text) {
  // Plain decimal only: strtod would also take leading blanks, "0x10", "nan" and "inf".
  double v = 0;
  const char* end = text.data() + text.size();
  // The general format takes exponents as well, so "1e3" gives 1000. from_chars itself accepts
  // "inf" and "nan", which is why isfinite is still needed; "1e999" already fails through ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Returning true means only that nothing stands against trying to open the path. A status that
// cannot be read passes too, so the later open has to handle failure. status follows links, so a
// link to a plain file counts as a plain file.
bool checkReadableFile(const std::string& option, const std::string& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing file is the caller's to report; anything but a plain file is refused
  // before it is opened, since opening a FIFO waits for a writer.
  if (ec || status.type() == std::filesystem::file_type::not_found) return true;
  if (status.type() == std::filesystem::file_type::regular) return true;
  error = option + ": '" + path + "' is " +
          (status.type() == std::filesystem::file_type::directory ? "a folder" : "not a plain file");
  return false;
}

std::optional<double> parseSeconds(const std::string& text) {
  auto v = parseNumber(text);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

// Six significant digits with no trailing zeros: 86400 gives "86400" and 0.5 gives "0.5". The
// longest %g text is well under 32 characters. The result is for messages, as larger values lose
// digits.
std::string formatSeconds(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", seconds);
  return buf;
}

std::string usage() {
  return "usage: partygame [options]\n"
         "  (no options)            open the menu in a window\n"
         "  --ladder-server [--port N] [--data FILE]\n"
         "                          run the online ladder on this computer (port 47110)\n"
         "  --headless              no window: fixed 1/60 s frames, seeded random\n"
         "  --scene NAME|SLOT       scene to play (headless default: the menu)\n"
         "  --players N             seats in play, 1 to 4 (default 1)\n"
         "  --seconds S             scaled seconds to play headless (default 10; real ones while paused)\n"
         "  --tap NAME@S            headless (or with --screenshot): tap the object NAME at second S\n"
         "  --key KEY@S[-E]         headless: press a seat key or Escape at S, release at E\n"
         "  --stick SEAT:X,Y@S-E    headless: hold a seat's stick at X,Y (-1 to 1) from S to E\n"
         "  --script FILE           headless: actions from a file, one a line:\n"
         "                            tap NAME at S | key KEY at S [to E] | stick SEAT X,Y at S to E\n"
         "  --until-scene NAME      headless: stop when the game loads this scene\n"
         "  --prefs FILE            preferences file\n"
         "  --settings FILE         settings file (key = value lines)\n"
         "  --set KEY=VALUE         one setting\n"
         "  --lang CODE             system language (for example en, tr, de)\n"
         "  --seed N                random seed (0 to 18446744073709551615)\n"
         "  --dev-keys              developer keyboard shortcuts\n"
         "  --dump-prefs            add the preferences to the headless result\n"
         "  --screenshot FILE       write a PNG of the window ...\n"
         "  --after S               ... after S seconds, then exit\n"
         "Headless exit codes: 0 played, 2 bad options or script (nothing ran), 3 an action was refused.\n";
}

// A repeated single-value option replaces the earlier one, while --set pairs and actions pile up.
// --help only raises a flag and the walk goes on, so a bad option beside it still fails the parse.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Takes the next argument and moves the caller's index on to it, so the loop's own step then
  // passes over the value. The value is not examined: "--scene --headless" names a scene called
  // "--headless".
  auto need = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // The reference stays on the option's name after need has moved i, so the tests and messages
    // below still see the option and not its value.
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dev-keys") {
      o.devKeys = true;
    } else if (a == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene" || a == "--prefs" || a == "--settings" || a == "--lang" || a == "--screenshot" ||
               a == "--set" || a == "--until-scene" || a == "--script") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      if (a == "--scene") o.scene = *v;
      if (a == "--prefs") o.prefsPath = *v;
      if (a == "--settings") {
        // A missing settings file gets through here and does not stop the run: makeEngine logs it
        // and goes on with defaults.
        if (!checkReadableFile(a, *v, error)) return std::nullopt;
        o.settingsPath = *v;
      }
      if (a == "--lang") o.language = *v;
      if (a == "--screenshot") o.screenshot = *v;
      if (a == "--until-scene") o.untilScene = *v;
      if (a == "--script" && !readScriptFile(*v, o.actions, error)) return std::nullopt;
      if (a == "--set") {
        // The split is at the first '=', so "a=b=c" sets a to "b=c". "KEY=" is allowed and gives
        // an empty value; "=x" has no key and is refused.
        auto eq = v->find('=');
        if (eq == std::string::npos || eq == 0) {
          error = "--set needs KEY=VALUE";
          return std::nullopt;
        }
        o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
      }
    } else if (a == "--tap" || a == "--key" || a == "--stick") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      auto action = a == "--tap" ? parseTapOption(*v, error)
                    : a == "--key" ? parseKeyOption(*v, error)
                                   : parseStickOption(*v, error);
      if (!action) return std::nullopt;
      o.actions.push_back(std::move(*action));
    } else if (a == "--players") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      auto n = parseWhole<int>(*v);
      if (!n || *n < 1 || *n > 4) {
        error = "--players takes 1 to 4, not '" + *v + "'";
        return std::nullopt;
      }
      o.players = *n;
    } else if (a == "--seed") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      auto n = parseWhole<unsigned long long>(*v);
      if (!n) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + *v + "'";
        return std::nullopt;
      }
      o.seed = *n;
    } else if (a == "--seconds" || a == "--after") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // Both ends of the range are allowed. With 0 seconds a headless run loads its scene and
      // reports without stepping a frame.
      auto s = parseSeconds(*v);
      if (!s || *s > kMaxRunSeconds) {
        error = a + " takes seconds from 0 to " + formatSeconds(kMaxRunSeconds) + ", not '" + *v + "'";
        return std::nullopt;
      }
      (a == "--seconds" ? o.seconds : o.screenshotAfter) = *s;
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  // A window run takes a script only to photograph where it leads (the gallery).
  if (!o.headless && (!o.untilScene.empty() || (!o.actions.empty() && o.screenshot.empty()))) {
    // With --screenshot a window run may have actions, but --until-scene is refused there all the
    // same.
    error = "--tap, --key, --stick and --script need --headless or --screenshot; --until-scene needs --headless";
    return std::nullopt;
  }
  // Has to follow the loop: "--key" may come before the "--dev-keys" or "--seconds" that makes it
  // valid.
  if (!checkActions(o.actions, o.devKeys, o.seconds, error)) return std::nullopt;
  return o;
}

// Only builds the path and creates nothing. A variable that is set but empty counts as unset; with
// neither one usable the file goes under the current folder, as "./partygame/prefs.json".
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
