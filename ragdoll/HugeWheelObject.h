#pragma once
// A huge wheel kept turning about its own up axis while it is slow.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class HugeWheelObject : public pg::Behaviour {
 public:
  PG_COMPONENT(HugeWheelObject)

  float speed = 2;
  bool isClockwise = true;
  pg::Ref<pg::Rigidbody> _rb;  // the object's own when not set

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
