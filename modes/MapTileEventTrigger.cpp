/*
 * Turns the first entry of a "Trigger" collider into one triggerEvent call, ignoring repeats while
 * isTriggered is set.
 */
#include "modes/MapTileEventTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void MapTileEventTrigger::onTriggerEnter(pg::Collider& other) {
  if (other.gameObject().tag != "Trigger" || isTriggered) return;
  isTriggered = true;
  if (triggerEvent) triggerEvent();
}

}  // namespace game
