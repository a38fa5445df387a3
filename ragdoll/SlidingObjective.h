#pragma once
// A sliding bar: from one second after start it slides right and left across
// its track for the scene's life, each slide starting the other on arrival.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class SlidingObjective : public pg::Behaviour {
 public:
  PG_COMPONENT(SlidingObjective)

  pg::Ref<pg::Rigidbody> _rb;
  pg::Ref<pg::GameObject> indicator;  // marks the track
  float slideDistance = 5;
  float speed = 4;  // start speed and cap
  pg::Vec3 startPosition{0, 0, 0};  // the bar's local position at start

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  pg::Routine waitfirst();
  pg::Routine slideRight();
  pg::Routine slideLeft();

 private:
  pg::Routine slide(float side, const char* next);
};

}  // namespace game
