#include "app/Run.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/GameSetup.h"

namespace game {

std::unique_ptr<pg::Engine> makeEngine(const Options& options, bool headless) {
  pg::EngineConfig config;
  config.headless = headless;
  config.seed = options.seed;
  config.devKeys = options.devKeys;
  config.prefsPath = options.prefsPath.empty() ? defaultPrefsPath() : options.prefsPath;
  auto engine = std::make_unique<pg::Engine>(config);
  auto& settings = engine->settings();
  if (!options.settingsPath.empty() && !settings.loadFile(options.settingsPath))
    pg::logLine("settings file '", options.settingsPath, "' could not be read; using defaults");
  // The command line wins over the file.
  for (auto& [k, v] : options.settings) settings.set(k, v);
  std::string lang = options.language;
  if (lang.empty())
    if (const char* env = std::getenv("LANG"); env && *env) lang = env;
  if (!lang.empty()) settings.setDefault("language", lang);
  if (options.devKeys) settings.set("devKeys", "1");
  registerGame(*engine);
  return engine;
}

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  if (options.scene.empty()) {
    err << "--headless needs --scene NAME or a build slot number\n";
    return 2;
  }
  auto engine = makeEngine(options, true);
  std::string scene = options.scene;
  bool isSlot = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
  if (isSlot) scene = engine->scenes().nameOfSlot(std::atoi(scene.c_str()));
  if (scene.empty() || !engine->scenes().hasScene(scene)) {
    err << "unknown scene: " << options.scene << "\nknown scenes:";
    for (auto& n : engine->scenes().sceneNames()) err << ' ' << n;
    err << '\n';
    return 2;
  }
  // The hand-over keys the menu would write.
  engine->prefs().setString("gameType", scene);
  engine->prefs().setInt("playerCount", options.players);
  engine->scenes().loadNow(scene);
  double end = options.seconds;
  while (engine->time().time() + 1e-9 < end && !engine->quitRequested()) {
    engine->step();
    // A stopped clock (time scale 0, a pause panel) would never get there.
    if (engine->time().timeScale() <= 0 && engine->time().unscaledTime() > end * 10 + 60) break;
  }
  nlohmann::json result;
  result["scene"] = engine->activeScene() ? engine->activeScene()->name() : "";
  result["frames"] = engine->time().frameCount();
  result["scaledSeconds"] = engine->time().time();
  result["realSeconds"] = engine->time().unscaledTime();
  describeResult(*engine, result);
  if (options.dumpPrefs) {
    nlohmann::json p = nlohmann::json::object();
    for (auto& [k, v] : engine->prefs().all()) std::visit([&](auto&& x) { p[k] = x; }, v);
    result["prefs"] = p;
  }
  out << result.dump() << '\n';
  return 0;
}

}  // namespace game
