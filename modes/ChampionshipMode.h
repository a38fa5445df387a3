#pragma once
// The championship component on the menu object: the five-game pick state
// that the tile taps read, and its reset. The draws and reveals belong to
// the series modes' own issue.
#include <vector>

#include "platform/core/Component.h"

namespace game {

class ChampionshipMode : public pg::Behaviour {
 public:
  PG_COMPONENT(ChampionshipMode)

  int currentSelectableSelectedGameCounter = 0;
  int csMaximumSelectableGameCount = 5;
  std::vector<int> selectableBlockIds;

  void resetSelectableGamesMode();
  void startingRandomPicking();
  void startingSelectablePicking();
};

}  // namespace game
