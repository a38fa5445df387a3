#include "classic_soccer/powerUps_.h"

#include "classic_soccer/NotBuiltYet.h"

namespace game {

const pg::RoutineTable* powerUps_::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("fullReset", &powerUps_::fullReset),
      pg::entry("stoppowerUpSpawn", &powerUps_::stoppowerUpSpawn),
      pg::entry("startpowerUpSpawn", &powerUps_::startpowerUpSpawn),
      pg::entry("deleteCurrentPowerUps", &powerUps_::deleteCurrentPowerUps),
  };
  return &table;
}

void powerUps_::fullReset() { notBuiltYet("powerUps_.fullReset"); }
void powerUps_::stoppowerUpSpawn() { notBuiltYet("powerUps_.stoppowerUpSpawn"); }
void powerUps_::startpowerUpSpawn() { notBuiltYet("powerUps_.startpowerUpSpawn"); }
void powerUps_::deleteCurrentPowerUps() { notBuiltYet("powerUps_.deleteCurrentPowerUps"); }

}  // namespace game
