#pragma once
// An eight-lane background spawner: like the street traffic with longer runs
// (275 along z, 375 along x for the two lanes that share a spawn point), each
// lane sending its next car just after the last one finished its run.
#include "traffic/TrafficSpawner.h"

namespace game {

class carRoamGiftPack : public TrafficSpawner {
 public:
  PG_COMPONENT(carRoamGiftPack)
  carRoamGiftPack() {
    timer_1 = 0;
    timer_2 = 0.1f;
  }
  const pg::RoutineTable* routineTable() const override;

  // Bounds of the run seconds (internal settings).
  int gitmeSuresi_1 = 6, gitmeSuresi_2 = 9, gitmeSuresi_3 = 6, gitmeSuresi_4 = 9, gitmeSuresi_5 = 6,
      gitmeSuresi_6 = 9;

  void start() override;
  void playHornRandom();

  pg::Routine playHornRandomNum();
  template <int Lane>
  pg::Routine lane_Spawner();
};

}  // namespace game
