#pragma once
// The push of a conveyor: every grabbable body inside its trigger is pushed
// along the conveyor's forward axis each physics step.
#include "platform/core/Component.h"

namespace game {

class ConveyorObject : public pg::Behaviour {
 public:
  PG_COMPONENT(ConveyorObject)

  float speed = 100;

  void onTriggerStay(pg::Collider& other) override;
};

}  // namespace game
