#include "modes/ChampionshipMode.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace game {

void ChampionshipMode::resetSelectableGamesMode() {
  auto& p = prefs();
  p.setInt("championshipMode", 0);
  p.setInt("championshipMode_GameCount", 0);
  for (int i = 1; i <= 5; ++i) p.setInt("championShip_Game" + std::to_string(i) + "_Id", 0);
  for (int i = 1; i <= 4; ++i) p.setInt("championShip_Player" + std::to_string(i) + "_CurrentScore", 0);
  p.setInt("championShipSelectableGamesMode", 0);
  selectableBlockIds.clear();
  currentSelectableSelectedGameCounter = 0;
  csMaximumSelectableGameCount = 5;
}

void ChampionshipMode::startingRandomPicking() {
  pg::logLine("ChampionshipMode::startingRandomPicking: the random championship draw is not built yet");
}

void ChampionshipMode::startingSelectablePicking() {
  pg::logLine("ChampionshipMode::startingSelectablePicking: the chosen-games reveal is not built yet");
}

}  // namespace game
