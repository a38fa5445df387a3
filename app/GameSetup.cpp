#include "app/GameSetup.h"

#include "match/EngineRegistration.h"
#include "scenes/SceneCatalog.h"

namespace game {

const std::vector<std::string>& buildSlotNames() {
  static const std::vector<std::string> names = {
      "MainMenu",
      "_1Player_Map_1",
      "_1Player_Map_2",
      "_1Player_Map_3",
      "_1Player_Map_4",
      "_1Player_Map_5",
      "_1Player_Map_6",
      "_1Player_Map_7",
      "_1Player_Map_8",
      "_1Player_Map_9",
      "_234Players_Map_1_Soccer",
      "_234Players_Map_2_Combat",
      "_234Players_Map_3_Tanks",
      "_234Players_Map_4_Chicken",
      "_234Players_Map_5_PushCars",
      "_234Players_Map_6_RunAway",
      "_234Players_Map_7_Racing",
      "_234Players_Map_8_MotoCross",
      "_234Players_Map_9_Street",
      "_234Players_Map_10_KnockOut",
      "_234Players_Map_11_Steal",
      "_234Players_Map_12_MonsterTrucks",
      "_234Players_Map_99_Party",
  };
  return names;
}

void applyDefaultSettings(pg::Settings& s) {
  // Test switches of the original build are settings, off unless set.
  s.setDefault("testMode", "0");
  s.setDefault("testMarketMode", "0");
}

void registerGame(pg::Engine& engine) {
  applyDefaultSettings(engine.settings());
  registerWithEngine(engine);
  scenes::registerAllScenes(engine);
}

void describeResult(pg::Engine& engine, nlohmann::json& out) { scenes::describeResult(engine, out); }

}  // namespace game
