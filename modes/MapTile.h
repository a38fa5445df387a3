#pragma once
// One tile of the party board: its kind, the collider that closes it behind a
// walker, its step-counting volume and its board position.
#include <functional>

#include "modes/TileType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ragdoll/pathCode.h"

namespace pg {
class Collider;
class GameObject;
}  // namespace pg

namespace game {

class MapTileEventTrigger;

class MapTile : public pg::Behaviour {
 public:
  PG_COMPONENT(MapTile)

  TileType type = TileType::standart;
  pg::Ref<pg::Collider> lockingCollider;
  pg::Ref<MapTileEventTrigger> TriggerScript;
  pathCode tileCode;
  std::function<void(MapTile&)> triggerCallback;
  bool isFirst = false;
  pg::Ref<pg::GameObject> lastCollider;  // may be absent
  bool isTriggered = false;
  // The walker has counted a later tile: only then does leaving this one close it,
  // so a walker that stumbles back off a tile is not locked out of its own way.
  bool passed = false;

  void initialize(pathCode code, std::function<void(MapTile&)> callback);
  // The volume counted a step on this tile.
  void triggerEvent();
  void lockTile();
  void unlockTile();
  void makeUninteractable();
  TileType GetTileType() const { return type; }

  // A walker leaving the tile closes it behind itself.
  void onTriggerExit(pg::Collider& other) override;
  void remapReferences(const pg::CloneMap& map) override;
};

}  // namespace game
