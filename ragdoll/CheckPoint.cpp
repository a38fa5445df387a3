/*
 * The layer of the entering collider picks a seat, and that seat's current spawn point object is
 * moved onto this checkpoint's own. Contacts count only after the controller has linked itself
 * here in its start.
 */
#include "ragdoll/CheckPoint.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "ragdoll/CheckpointController.h"
#include "ragdoll/ResetPoint.h"

namespace game {

void CheckPoint::onTriggerEnter(pg::Collider& other) {
  CheckpointController* c = _checkpointController.get();
  if (!c) return;
  const int layer = other.gameObject().layer();
  pg::GameObject* moved = nullptr;
  // Stays true for each seat but blue, whose spawn point gets no checkpoint record.
  bool bot = true;
  if (layer == c->bluePlayerLayer) {
    moved = c->blueSpawnPoint.get();
    bot = false;
  } else if (layer == c->redPlayerLayer) {
    moved = c->redSpawnPoint.get();
  } else if (layer == c->greenlayerLayer) {
    moved = c->greenSpawnPoint.get();
  } else if (layer == c->yellowPlayerLayer) {
    moved = c->yellowSpawnPoint.get();
  } else {
    return;
  }
  if (moved && spawnPoint) moved->transform().setPosition(spawnPoint->transform().position());
  if (moved && bot) {
    if (auto* record = moved->getComponent<ResetPoint>())
      record->lastCheckpoint = this;
    else
      pg::logLine(gameObject().name, ": spawn point \"", moved->name, "\" has no ResetPoint to remember it");
  }
  // Also reached when the seat's spawn point is null.
  if (particles) particles->setActive(true);
}

}  // namespace game
