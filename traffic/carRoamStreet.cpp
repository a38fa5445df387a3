/*
 * Sets up street lanes for the shared spawner code and blinks a flasher object on one map. start()
 * picks the number of lanes from spawnerType, starts them by name and only then applies the slow
 * settings. Each lane sends cars at short intervals without waiting for earlier ones to arrive, so
 * several share a lane. The flasher routine restarts itself by name, like the lanes.
 */
#include "traffic/carRoamStreet.h"

#include <array>

#include "match/MatchMaps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

struct StreetLane {
  const char* routine;
  int spawnIndex;
  float yaw;
  float runZ;
  // The first bound is the larger one by default, so drawBetween counts down: 14 and 13 always
  // give lane 1 a run of 14 s, while lane 4 with 14 and 12 gets 14 or 13.
  int carRoamStreet::*first;
  int carRoamStreet::*second;
};

// Odd lanes drive toward +z turned about, even ones toward -z. Lane 4 takes
// the first bound of lanes 1 and 2 and the second of lane 3.
constexpr std::array<StreetLane, 6> kLanes{{
    {"lane_1_Spawner", 0, 180, 200, &carRoamStreet::gitmeSuresi_1, &carRoamStreet::gitmeSuresi_2},
    {"lane_2_Spawner", 1, 0, -200, &carRoamStreet::gitmeSuresi_1, &carRoamStreet::gitmeSuresi_2},
    {"lane_3_Spawner", 2, 180, 200, &carRoamStreet::gitmeSuresi_3, &carRoamStreet::gitmeSuresi_4},
    {"lane_4_Spawner", 3, 0, -200, &carRoamStreet::gitmeSuresi_1, &carRoamStreet::gitmeSuresi_4},
    {"lane_5_Spawner", 4, 180, 200, &carRoamStreet::gitmeSuresi_5, &carRoamStreet::gitmeSuresi_6},
    {"lane_6_Spawner", 5, 0, -200, &carRoamStreet::gitmeSuresi_5, &carRoamStreet::gitmeSuresi_6},
}};

}  // namespace

// "exitBusLights" leads to the routine exitBusLightsNum, not to the method of the same name, which
// is what starts it.
const pg::RoutineTable* carRoamStreet::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("playHornRandomNum", &carRoamStreet::playHornRandomNum),
      pg::entry("exitBusLights", &carRoamStreet::exitBusLightsNum),
      pg::entry("lane_1_Spawner", &carRoamStreet::lane_Spawner<1>),
      pg::entry("lane_2_Spawner", &carRoamStreet::lane_Spawner<2>),
      pg::entry("lane_3_Spawner", &carRoamStreet::lane_Spawner<3>),
      pg::entry("lane_4_Spawner", &carRoamStreet::lane_Spawner<4>),
      pg::entry("lane_5_Spawner", &carRoamStreet::lane_Spawner<5>),
      pg::entry("lane_6_Spawner", &carRoamStreet::lane_Spawner<6>),
      pg::entry("playHornRandom", &carRoamStreet::playHornRandom),
  };
  return &table;
}

void carRoamStreet::start() {
  playHornRandom();
  // An unknown type starts no lanes, but the soundscape above plays all the same.
  const int lanes = spawnerType == 0 ? 6 : (spawnerType == 1 || spawnerType == 2) ? 4 : 0;
  for (int k = 0; k < lanes; ++k) startCoroutine(kLanes[k].routine);
  // After the lanes began: their first waits keep the default bounds.
  if (spawnerType == 2) {
    timer_1 = 5.05f;
    timer_2 = 7.75f;
    // Run times are read after the first wait, so unlike the spawn waits these already apply to
    // the first cars. Lane 4 then draws between 18 and 15: 18, 17 or 16 s.
    gitmeSuresi_1 = 18;
    gitmeSuresi_2 = 17;
    gitmeSuresi_3 = 16;
    gitmeSuresi_4 = 15;
    gitmeSuresi_5 = 16;
    gitmeSuresi_6 = 14;
  }
  if (scene().name() == maps::Street) {
    // Must be found before the blinking starts, as the routine ends at once without it.
    _4Flashers = scene().find("4Flashers");
    exitBusLights();
  }
}

void carRoamStreet::playHornRandom() { startCoroutine("playHornRandomNum"); }

void carRoamStreet::exitBusLights() { startCoroutine("exitBusLights"); }

pg::Routine carRoamStreet::playHornRandomNum() { return soundscapePass(1.0f); }

// One pass is one blink: off after 0.5 s, on again after another 0.5 s. The object is checked
// after each wait because it may be gone by then; the next pass then logs that and ends the chain.
pg::Routine carRoamStreet::exitBusLightsNum() {
  if (!_4Flashers) {
    pg::logLine(gameObject().name, ": no \"4Flashers\" to blink");
    co_return;
  }
  co_await pg::wait(busFlasherFadeTime);
  if (_4Flashers) _4Flashers->setActive(false);
  co_await pg::wait(busFlasherFadeTime);
  if (_4Flashers) _4Flashers->setActive(true);
  startCoroutine("exitBusLights");
}

template <int Lane>
pg::Routine carRoamStreet::lane_Spawner() {
  const StreetLane& row = kLanes[Lane - 1];
  // The wait after a spawn is 1 to 1.05 s, and the next pass adds 1.05 to 1.75 s, so cars follow
  // about 2.05 to 2.8 s apart. With type 2's longer waits the gap grows to about 6.05 to 8.8 s.
  return laneRun({row.routine, row.spawnIndex, row.yaw, {0, 0, row.runZ}, &(this->*row.first), &(this->*row.second)},
                 1.0f, 1.05f, false);
}

}  // namespace game
