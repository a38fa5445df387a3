#pragma once
// A lift: rests a random while, then is pushed along its axis to the far end,
// rests again and is pushed home; the two moves alternate for the scene's life.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class AscenderObject : public pg::Behaviour {
 public:
  PG_COMPONENT(AscenderObject)

  float ascendHeight = 0;
  pg::Vec3 movementAxis{0, 1, 0};  // world space
  float speed = 6;
  float minCooldown = 2, maxCooldown = 4;
  float cooldown = 0;
  pg::Vec3 defaultPosition{0, 0, 0};
  float timer = 0;
  bool isMoving = false;
  int direction = -1;

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  void fixedUpdate() override;
  pg::Routine moveAscender(int moveDirection);

 private:
  pg::Ref<pg::Rigidbody> rb_;
};

}  // namespace game
