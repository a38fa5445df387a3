#pragma once
// A rescue person of the taxi and objective games: jumps about at random while
// waiting, vanishes when picked up, and after its drop-off runs off for good.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Animator;
}

namespace game {

class rescueGuyController : public pg::Behaviour {
 public:
  PG_COMPONENT(rescueGuyController)

  pg::Ref<pg::Animator> a;
  pg::Vec3 releasePoint{0, 0, 0};
  bool runFlag = false;

  static constexpr pg::Vec3 kDropOffPoint{-119.1f, 26.3f, 0};  // z comes from the caller

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  void update() override;
  pg::Routine jumpAnimator();
  void rescueThis();
  void rescuedThis(float z);

 private:
  void showMesh(bool on);
};

}  // namespace game
