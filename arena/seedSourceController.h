#pragma once
// Marks a seed source of the Seed arena; set once a figure has planted it.
#include "platform/core/Component.h"

namespace game {

class seedSourceController : public pg::Behaviour {
 public:
  PG_COMPONENT(seedSourceController)
  bool isThisSeedAlive = false;
};

}  // namespace game
