#pragma once
// A piston: its head, a body of its own, rests a random while and then strokes
// out (or back) along the head's local z; a blocked stroke gives up after 2 s.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

class PistonObject : public pg::Behaviour {
 public:
  PG_COMPONENT(PistonObject)

  pg::Ref<pg::GameObject> pistonHead;  // else the piston's first child
  float speed = 4;
  float minCooldown = 0.5f, maxCooldown = 2.5f;
  float pistonDistance = 0;
  float cooldown = 0;
  pg::Vec3 headDefaultPosition{0, 0, 0};  // local, retracted
  bool isExtracting = true;

  static constexpr float kGiveUpSeconds = 2;

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  pg::Routine waitForCooldown();
  pg::Routine pushPiston();

 private:
  pg::Ref<pg::Rigidbody> headRb_;
};

}  // namespace game
