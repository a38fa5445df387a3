/*
 * Follows one tile from open to counted to closed. Its volume calls triggerEvent, which marks the
 * tile and tells the board; a later exit closes it through lockTile once passed is set as well.
 * unlockTile takes all of this back for the next visit.
 */
#include "modes/MapTile.h"

#include "modes/MapTileEventTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void MapTile::initialize(pathCode code, std::function<void(MapTile&)> callback) {
  tileCode = code;
  triggerCallback = std::move(callback);
  if (auto* volume = TriggerScript.get()) volume->initialize([this] { triggerEvent(); });
}

void MapTile::triggerEvent() {
  if (isFirst)
    if (auto* o = lastCollider.get())
      if (auto* box = o->getComponent<pg::BoxCollider>()) box->setEnabled(true);
  isTriggered = true;
  if (triggerCallback) triggerCallback(*this);
}

void MapTile::lockTile() {
  if (auto* c = lockingCollider.get()) c->setEnabled(true);
  isTriggered = true;
}

void MapTile::unlockTile() {
  isTriggered = false;
  passed = false;
  if (auto* c = lockingCollider.get()) c->setEnabled(false);
  // The volume has its own flag; left set, it would ignore the next walker.
  if (auto* volume = TriggerScript.get()) volume->isTriggered = false;
}

// Marks the tile as counted without closing it, so a seat standing here adds no step and can still
// walk off.
void MapTile::makeUninteractable() {
  isTriggered = true;
  if (auto* volume = TriggerScript.get()) volume->isTriggered = true;
}

void MapTile::onTriggerExit(pg::Collider& other) {
  if (other.gameObject().tag != "Trigger" || !isTriggered || !passed) return;
  if (isFirst && !lastCollider) return;
  lockTile();
}

void MapTile::remapReferences(const pg::CloneMap& map) {
  map.remap(lockingCollider);
  map.remap(TriggerScript);
  map.remap(lastCollider);
}

}  // namespace game
