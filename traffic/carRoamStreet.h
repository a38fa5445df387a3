#pragma once
// The street traffic: per lane a routine sends a copy of a random car template
// ("car_Body", deadly to a ragdoll on foot) down the world z axis, and the
// street plays its engine-and-horn soundscape; on the Street map the exit
// bus's hazard lights blink. Everything runs from scene start to unload,
// whatever the match does.
#include "traffic/TrafficSpawner.h"

namespace game {

class carRoamStreet : public TrafficSpawner {
 public:
  PG_COMPONENT(carRoamStreet)
  carRoamStreet() {
    timer_1 = 1.05f;
    timer_2 = 1.75f;
  }
  const pg::RoutineTable* routineTable() const override;

  // 0: six lanes; 1: lanes 1 to 4; 2: lanes 1 to 4, slow; any other: no traffic.
  int spawnerType = 0;
  // Bounds of the run seconds (internal settings; type 2 replaces them).
  int gitmeSuresi_1 = 14, gitmeSuresi_2 = 13, gitmeSuresi_3 = 13, gitmeSuresi_4 = 12, gitmeSuresi_5 = 11,
      gitmeSuresi_6 = 10;
  pg::Ref<pg::GameObject> _4Flashers;
  float busFlasherFadeTime = 0.5f;

  void start() override;
  void playHornRandom();
  void exitBusLights();

  pg::Routine playHornRandomNum();
  pg::Routine exitBusLightsNum();
  template <int Lane>
  pg::Routine lane_Spawner();
};

}  // namespace game
