#pragma once
// A pendulum kept swinging by kicks near its lowest point; after each swing
// out and back the kicks change side, so every pass pumps it the way it moves.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class Pendulum : public pg::Behaviour {
 public:
  PG_COMPONENT(Pendulum)

  pg::Ref<pg::Rigidbody> _rb;
  float force = 20;
  bool isRight = false;
  bool applyingForce = false;         // out on a swing: no kick until it is back
  pg::Vec3 defaultPosition{0, 0, 0};  // local position of the swinging object at start
  bool sideMode = false;              // kick about (-1, 0, 0) instead of (0, 0, 1)
  bool shadowMode = false;
  pg::Ref<pg::GameObject> shadowObj;
  pg::Vec3 shadowProjectorFollowVector{-3.23f, 0.28f, -3.25f};
  pg::Ref<pg::GameObject> pendulumCollider;

  static constexpr float kKickBand = 0.3f, kReturnBand = 0.2f;

  void start() override;
  void fixedUpdate() override;
  void update() override;
};

}  // namespace game
