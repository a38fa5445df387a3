/*
 * Logs a line when an object on layer 24 collides with the zone; nothing else happens.
 */
#include "ragdoll/finishZone.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"

namespace game {

void finishZone::onCollisionEnter(const pg::Collision& collision) {
  if (collision.gameObject && collision.gameObject->layer() == 24) pg::logLine("Finish");
}

}  // namespace game
