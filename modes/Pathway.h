#pragma once
// One pathway of the party board: a row of tiles, or a fork of two branches.
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace game {

class MapTile;

struct Pathway {
  bool HaveFork = false;
  std::vector<pg::Ref<MapTile>> forkOne, forkTwo;  // branches, in walking order (with a fork)
  std::vector<pg::Ref<MapTile>> tileList;          // the tiles, in walking order (without)
  int pathwayIndex = 0;

  // Numbers the tiles (pathwayIndex, branch 1|2 or 0, place) and hands them the callback.
  void init(const std::function<void(MapTile&)>& callback);
  // Every tile of the pathway: both branches of a fork, else its list.
  std::vector<MapTile*> allTiles() const;
};

}  // namespace game
