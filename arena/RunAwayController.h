#pragma once
// The RunAway figure seat ("RunAway_1" to "RunAway_4"). So far only its hit
// sound's entry is here, which the map's walls call when they break a rock;
// the figure's play comes with its own issue.
#include "platform/core/Component.h"

namespace game {

class RunAwayController : public pg::Behaviour {
 public:
  PG_COMPONENT(RunAwayController)

  void sumoHitObjectPlay();
};

}  // namespace game
