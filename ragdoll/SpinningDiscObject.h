#pragma once
// A disc kept turning about the vertical while it is slower than 2 rad/s.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class SpinningDiscObject : public pg::Behaviour {
 public:
  PG_COMPONENT(SpinningDiscObject)

  bool isClockwise = true;
  float speed = 50;
  pg::Ref<pg::Rigidbody> _rb;  // the object's own when not set

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
