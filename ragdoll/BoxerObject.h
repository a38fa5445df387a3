#pragma once
// A boxing arm: rests a random while, punches out along its right axis by
// hitDistance, pulls back home and rests again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class BoxerObject : public pg::Behaviour {
 public:
  PG_COMPONENT(BoxerObject)

  float hitDistance = 2;
  // The rest is drawn between the two whichever is larger: 1 to 3 s by default.
  float minCooldown = 3, maxCooldown = 1;
  pg::Ref<pg::Rigidbody> _boxerRb;
  pg::Vec3 defaultPosition{0, 0, 0};  // the arm's local position at start
  float lastRest = 0;                 // the rest drawn last, for the scene's readers

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  pg::Routine waitForCooldown();
  pg::Routine punch();
  pg::Routine retract();
};

}  // namespace game
