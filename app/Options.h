#pragma once
// Command-line options of the partygame executable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Script.h"

namespace game {

struct Options {
  bool headless = false;
  std::string scene;  // name or build slot number; headless default: the menu
  int players = 1;
  double seconds = 10;
  std::string prefsPath;
  std::string settingsPath;
  std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
  std::string language;
  unsigned long long seed = 1;
  bool devKeys = false;
  bool dumpPrefs = false;
  std::string screenshot;
  double screenshotAfter = 1;
  bool help = false;
  // The scripted person, in the order given (the run sorts them by time).
  std::vector<ScriptAction> actions;
  std::string untilScene;
};

// Parses argv; on a malformed option returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// The preferences file under the user's data folder.
std::string defaultPrefsPath();

// Strict numbers: the whole text, decimal, finite.
std::optional<double> parseNumber(const std::string& text);
// A finite number of seconds, not negative.
std::optional<double> parseSeconds(const std::string& text);
// A file option's path that exists must be a plain file (not a folder or a FIFO);
// a missing one passes, for the reader to report.
bool checkReadableFile(const std::string& option, const std::string& path, std::string& error);
// "2", "0.5".
std::string formatSeconds(double seconds);

}  // namespace game
