#pragma once
// The classic game's power-ups on the ball. The ball records here which side
// touched it last; the spawner and the effects are still to come, so the
// match flow's calls do nothing yet and say so once.
#include <string>

#include "platform/core/Component.h"

namespace game {

class powerUps_ : public pg::Behaviour {
 public:
  PG_COMPONENT(powerUps_)
  const pg::RoutineTable* routineTable() const override;

  // "blue" or "red": the side whose player touched the ball last; "" after a reset.
  std::string lastHit;

  void fullReset();
  void stoppowerUpSpawn();
  void startpowerUpSpawn();
  void deleteCurrentPowerUps();
};

}  // namespace game
