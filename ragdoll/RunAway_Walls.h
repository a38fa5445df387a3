#pragma once
// The RunAway map's moving walls: a rumble without pause while the scene
// lives, and the inner wall ("wallCollider_") breaks the rocks that hit it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class AudioSource;
}

namespace game {

class RunAway_Walls : public pg::Behaviour {
 public:
  PG_COMPONENT(RunAway_Walls)

  std::string tankWalkSound;
  pg::Ref<pg::AudioSource> st;

  static constexpr int kWallLayer = 16;

  const pg::RoutineTable* routineTable() const override;
  void start() override;
  pg::Routine TankMoveSound();
  void onCollisionEnter(const pg::Collision& collision) override;
};

}  // namespace game
