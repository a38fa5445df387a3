#pragma once
// The party board's tiles: numbers them, closes everything behind the seat
// whose turn starts, and reopens the first pathways when a walker passes the
// board's last tile, so the board runs on from its end onto its beginning.
#include <functional>
#include <optional>
#include <vector>

#include "modes/Pathway.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ragdoll/pathCode.h"

namespace pg {
class GameObject;
}

namespace game {

class MapTile;

class PathwayController : public pg::Behaviour {
 public:
  PG_COMPONENT(PathwayController)

  std::vector<Pathway> pathList;
  pg::Ref<pg::GameObject> reverseLock;  // active while the mover stands at the very start

  void initialize(const std::function<void(MapTile&)>& callback);
  // The tile at a position; null when the position names none.
  MapTile* getMapTile(const pathCode& code) const;
  // The last tile of the last pathway (expected without a fork); none on an empty board.
  std::optional<pathCode> getLast() const;
  void unlockTiles();
  void unlockFirsts();
  void lockTiles(std::optional<pathCode> position);

  void remapReferences(const pg::CloneMap& map) override;
};

}  // namespace game
