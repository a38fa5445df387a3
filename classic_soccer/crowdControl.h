#pragma once
// The two crowd stands of the classic pitch, on "PluginDeposu": each stand is
// two rows bobbing in opposite phase for ever. A stand's pace is its speed
// field (seconds per half-swing) read at the start of each swing, so a goal
// that makes a stand cheer takes effect when the swing under way ends.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class crowdControl : public pg::Behaviour {
 public:
  PG_COMPONENT(crowdControl)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::GameObject> crowd1, crowd2, crowd1_1, crowd2_1;
  float blueCrowdSpeed = 0.6f;
  float redCrowdSpeed = 0.6f;

  // The speed while a goal is celebrated, and the normal one.
  static constexpr float kCheer = 0.085f;
  static constexpr float kNormal = 0.6f;

  void start() override;
  pg::Routine startCrowds();
  pg::Routine crowdPlaying_Blue(float time);
  pg::Routine crowdPlaying_Red(float time);

  // One stand's rows and their two local heights.
  struct Stand;

 private:
  pg::Routine swing(const Stand& stand, float time);
};

}  // namespace game
