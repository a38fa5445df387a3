#pragma once
// An up-and-down mover at constant speed: one leg down, one leg up, forever.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class AscenderObject2 : public pg::Behaviour {
 public:
  PG_COMPONENT(AscenderObject2)

  bool stateDown = true;
  float velocityFactor = 5;
  float timeFactor = 1;  // seconds per leg

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  void update() override;
  pg::Routine startAscend();

 private:
  pg::Ref<pg::Rigidbody> rb_;
};

}  // namespace game
