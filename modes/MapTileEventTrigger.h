#pragma once
// A board tile's step-counting volume: the moving seat's trigger collider
// (tag "Trigger") entering it counts one step, once until the tile reopens.
#include <functional>

#include "platform/core/Component.h"

namespace game {

class MapTileEventTrigger : public pg::Behaviour {
 public:
  PG_COMPONENT(MapTileEventTrigger)

  std::function<void()> triggerEvent;
  bool isTriggered = false;

  void onTriggerEnter(pg::Collider& other) override;
  void initialize(std::function<void()> event) { triggerEvent = std::move(event); }
  void reset() { isTriggered = false; }
  void makeUninteractable() { isTriggered = true; }
};

}  // namespace game
