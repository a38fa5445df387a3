#pragma once
// The car a ragdoll rides where the scene sets car mode. A chainsaw death shows
// its burst model; the driving itself comes with its issue.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class RacingController : public pg::Behaviour {
 public:
  PG_COMPONENT(RacingController)

  // The burst model of the seat's car, with children "Wheel_1" to "Wheel_4".
  pg::Ref<pg::GameObject> thisCarBlownModelSource_;
};

}  // namespace game
