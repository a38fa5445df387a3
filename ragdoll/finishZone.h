#pragma once
// A finish marker that only notes Blue's arrival in the log; the finish
// trigger on the body parts ends the game.
#include "platform/core/Component.h"

namespace game {

class finishZone : public pg::Behaviour {
 public:
  PG_COMPONENT(finishZone)

  void onCollisionEnter(const pg::Collision& collision) override;
};

}  // namespace game
