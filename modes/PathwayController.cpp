/*
 * Turns position codes into tiles and sets which tiles are open for the seat about to move.
 * initialize must run first, since the locking compares the codes it hands out. lockTiles starts
 * from a fully open board and closes what lies behind the position.
 */
#include "modes/PathwayController.h"

#include "modes/AdventureGameData.h"
#include "modes/MapTile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void PathwayController::initialize(const std::function<void(MapTile&)>& callback) {
  for (size_t i = 0; i < pathList.size(); ++i) {
    pathList[i].pathwayIndex = static_cast<int>(i);
    pathList[i].init(callback);
  }
}

MapTile* PathwayController::getMapTile(const pathCode& code) const {
  // Negative or too large indices give null here, so callers can pass a code without checking it.
  if (code.listID < 0 || code.listID >= static_cast<int>(pathList.size()) || code.tileID < 0) return nullptr;
  const Pathway& p = pathList[static_cast<size_t>(code.listID)];
  const auto& tiles = !p.HaveFork ? p.tileList : code.forkID == 1 ? p.forkOne : p.forkTwo;
  if (code.tileID >= static_cast<int>(tiles.size())) return nullptr;
  return tiles[static_cast<size_t>(code.tileID)].get();
}

std::optional<pathCode> PathwayController::getLast() const {
  if (pathList.empty() || pathList.back().HaveFork || pathList.back().tileList.empty()) {
    pg::logLine("PathwayController: the last pathway must be a plain row with tiles");
    return std::nullopt;
  }
  const MapTile* last = pathList.back().tileList.back().get();
  if (!last) return std::nullopt;
  return last->tileCode;
}

void PathwayController::unlockTiles() {
  // Turned on here by default; lockTiles turns it off again for a seat that has left the very
  // first place.
  if (auto* o = reverseLock.get()) o->setActive(true);
  for (const Pathway& p : pathList)
    for (MapTile* t : p.allTiles()) t->unlockTile();
}

void PathwayController::unlockFirsts() {
  for (size_t i = 0; i < pathList.size() && i < 2; ++i)
    for (MapTile* t : pathList[i].allTiles()) t->unlockTile();
}

// At pathway 2, tile 3, pathways 0 and 1 close completely, tiles 0 to 2 of pathway 2 close, and
// everything further on stays open. Without a position the whole board stays open.
void PathwayController::lockTiles(std::optional<pathCode> position) {
  unlockTiles();
  if (!position) return;
  const pathCode& P = *position;
  if (P.listID > 0 || P.tileID > 0)
    if (auto* o = reverseLock.get()) o->setActive(false);
  for (size_t i = 0; i < pathList.size(); ++i) {
    const Pathway& p = pathList[i];
    const int index = static_cast<int>(i);
    if (index > P.listID) break;
    if (index < P.listID) {
      for (MapTile* t : p.allTiles()) t->lockTile();
      continue;
    }
    auto lockBelow = [&](const std::vector<pg::Ref<MapTile>>& tiles) {
      for (const auto& ref : tiles) {
        MapTile* t = ref.get();
        if (!t || t->tileCode.tileID >= P.tileID) break;
        t->lockTile();
      }
    };
    if (p.HaveFork) {
      // The branch not taken closes completely, so the seat cannot change over to it; its own
      // branch closes only behind it.
      if (P.forkID == 2) {
        for (const auto& t : p.forkOne)
          if (t) t->lockTile();
        lockBelow(p.forkTwo);
      } else if (P.forkID == 1) {
        for (const auto& t : p.forkTwo)
          if (t) t->lockTile();
        lockBelow(p.forkOne);
      }
    } else {
      lockBelow(p.tileList);
    }
  }
  // Comes after unlockTiles, which would clear the flags set here.
  if (MapTile* here = getMapTile(P)) here->makeUninteractable();
  // A seat standing on the board's last tile walks on onto its beginning.
  if (const auto last = getLast(); last && samePlace(*last, P)) unlockFirsts();
}

void PathwayController::remapReferences(const pg::CloneMap& map) {
  map.remap(reverseLock);
  for (Pathway& p : pathList) {
    for (auto& t : p.forkOne) map.remap(t);
    for (auto& t : p.forkTwo) map.remap(t);
    for (auto& t : p.tileList) map.remap(t);
  }
}

}  // namespace game
