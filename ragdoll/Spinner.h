#pragma once
// A spinner driven about the vertical on every physics step; its body's own
// maximum angular speed caps the spin.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class Spinner : public pg::Behaviour {
 public:
  PG_COMPONENT(Spinner)

  bool isClockwise = false;
  float maxSpeed = 3.75f;
  pg::Ref<pg::Rigidbody> _rb;  // the object's own when not set

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
