#pragma once
// Command-line options of the partygame executable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct Options {
  bool headless = false;
  std::string scene;  // name or build slot number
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
};

// Parses argv; on a malformed option returns nothing and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// The preferences file under the user's data folder.
std::string defaultPrefsPath();

}  // namespace game
