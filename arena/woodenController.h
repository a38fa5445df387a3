#pragma once
// Marks a spawned balloon or piece of firewood; set once a figure has taken it.
#include "platform/core/Component.h"

namespace game {

class woodenController : public pg::Behaviour {
 public:
  PG_COMPONENT(woodenController)
  bool isThisWoodenGrabbed = false;
};

}  // namespace game
