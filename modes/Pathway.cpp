/*
 * Gives each tile its position code and lists the tiles, using either the two branches or the
 * plain row, as HaveFork says.
 */
#include "modes/Pathway.h"

#include "modes/MapTile.h"

namespace game {

void Pathway::init(const std::function<void(MapTile&)>& callback) {
  auto number = [&](std::vector<pg::Ref<MapTile>>& tiles, int fork) {
    // An empty entry still uses up its place, so tileID stays equal to the vector index that
    // getMapTile looks up.
    for (size_t k = 0; k < tiles.size(); ++k)
      if (auto* t = tiles[k].get()) t->initialize(pathCode{pathwayIndex, fork, static_cast<int>(k)}, callback);
  };
  if (HaveFork) {
    number(forkOne, 1);
    number(forkTwo, 2);
  } else {
    number(tileList, 0);
  }
}

std::vector<MapTile*> Pathway::allTiles() const {
  std::vector<MapTile*> out;
  auto add = [&](const std::vector<pg::Ref<MapTile>>& tiles) {
    for (const auto& t : tiles)
      if (auto* p = t.get()) out.push_back(p);
  };
  if (HaveFork) {
    add(forkOne);
    add(forkTwo);
  } else {
    add(tileList);
  }
  return out;
}

}  // namespace game
