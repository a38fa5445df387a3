/*
 * Lets a series test reach the live ChampionshipMode of the loaded menu and build the preference
 * keys for a game or a seat, both counted from 1.
 */
#pragma once
// The menu's championship pieces for the series tests.
#include <string>

#include "menu/MenuController.h"
#include "modes/ChampionshipMode.h"
#include "platform/core/Scene.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/TestGame.h"

namespace championship_test {

// Throws when the scene lacks it, so load the menu first.
inline game::ChampionshipMode& championship(testing_support::TestGame& g) {
  auto* o = g.scene().find("Scene");
  auto* c = o ? o->getComponent<game::ChampionshipMode>() : nullptr;
  if (!c) throw std::runtime_error("no ChampionshipMode on \"Scene\"");
  return *c;
}

inline std::string gameIdKey(int k) { return "championShip_Game" + std::to_string(k) + "_Id"; }
inline std::string pointsKey(int seat) { return "championShip_Player" + std::to_string(seat) + "_CurrentScore"; }

}  // namespace championship_test
