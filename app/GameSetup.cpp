#include "app/GameSetup.h"

#include "match/EngineRegistration.h"
#include "menu/GameTable.h"
#include "modes/AdventureGameData.h"
#include "online/BackendRoot.h"
#include "scenes/SceneCatalog.h"

namespace game {

const std::vector<std::string>& buildSlotNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (std::string_view n : buildSlotScenes()) v.emplace_back(n);
    return v;
  }();
  return names;
}

void applyDefaultSettings(pg::Settings& s) {
  // Test switches of the original build are settings, off unless set.
  s.setDefault("testMode", "0");
  s.setDefault("testMarketMode", "0");
  // The reward clock's world time, over HTTPS; the host is a setting.
  s.setDefault("worldTime.root", "https://worldtime.partygame.example/");
  applyOnlineDefaults(s);
}

void registerGame(pg::Engine& engine) {
  // The board's state lives as long as the app's engine; an engine made
  // after another (as every test makes one) must not find the last one's game.
  AdventureGameData::restart();
  applyDefaultSettings(engine.settings());
  registerWithEngine(engine);
  scenes::registerAllScenes(engine);
}

void describeResult(pg::Engine& engine, nlohmann::json& out) { scenes::describeResult(engine, out); }
void handOver(pg::Engine& engine, const std::string& scene, int players) { scenes::handOver(engine, scene, players); }
bool runDecided(pg::Engine& engine, pg::Ref<pg::Component>& board) { return scenes::runDecided(engine, board); }

}  // namespace game
