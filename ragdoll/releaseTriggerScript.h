#pragma once
// A cash drop zone of the Steal map ("Release_Trigger_<Colour>"): cash that
// lands in it scores for the zone's colour, vanishes for a while, and the
// player who held it last lets go.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class GameController;

class releaseTriggerScript : public pg::Behaviour {
 public:
  PG_COMPONENT(releaseTriggerScript)

  pg::Ref<GameController> GC;
  std::string thisReleaseColor;  // from the object name; empty reacts to nothing

  void start() override;
  void onTriggerEnter(pg::Collider& other) override;
  static bool isCollidedPlayer(std::string_view rootObjectName);
};

}  // namespace game
