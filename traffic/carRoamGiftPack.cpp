/*
 * Supplies the eight lanes and the sound level for the shared spawner code. start() launches the
 * soundscape and every lane by name; the routine table leads each name to a lane_Spawner instance,
 * which turns its constant row into a TrafficLane for this component. Every lane waits for its
 * car's full run before it begins again.
 */
#include "traffic/carRoamGiftPack.h"

#include <array>

namespace game {

namespace {

// The bounds are pointers to members, not values, so one constant table serves every instance and
// still sees later changes to its settings.
struct GiftPackLane {
  const char* routine;
  int spawnIndex;
  float yaw;
  pg::Vec3 run;
  int carRoamGiftPack::*first;
  int carRoamGiftPack::*second;
  int boundOffset;
};

// Lanes 7 and 8 leave from one point in opposite directions along x; lane 8's
// runs are a second shorter.
constexpr std::array<GiftPackLane, 8> kLanes{{
    {"lane_1_Spawner", 0, 180, {0, 0, 275}, &carRoamGiftPack::gitmeSuresi_1, &carRoamGiftPack::gitmeSuresi_2, 0},
    {"lane_2_Spawner", 1, 0, {0, 0, -275}, &carRoamGiftPack::gitmeSuresi_1, &carRoamGiftPack::gitmeSuresi_2, 0},
    {"lane_3_Spawner", 2, 180, {0, 0, 275}, &carRoamGiftPack::gitmeSuresi_3, &carRoamGiftPack::gitmeSuresi_4, 0},
    {"lane_4_Spawner", 3, 0, {0, 0, -275}, &carRoamGiftPack::gitmeSuresi_1, &carRoamGiftPack::gitmeSuresi_4, 0},
    {"lane_5_Spawner", 4, 180, {0, 0, 275}, &carRoamGiftPack::gitmeSuresi_5, &carRoamGiftPack::gitmeSuresi_6, 0},
    {"lane_6_Spawner", 5, 0, {0, 0, -275}, &carRoamGiftPack::gitmeSuresi_5, &carRoamGiftPack::gitmeSuresi_6, 0},
    {"lane_7_Spawner", 6, 90, {-375, 0, 0}, &carRoamGiftPack::gitmeSuresi_5, &carRoamGiftPack::gitmeSuresi_6, 0},
    {"lane_8_Spawner", 6, 90, {375, 0, 0}, &carRoamGiftPack::gitmeSuresi_5, &carRoamGiftPack::gitmeSuresi_6, -1},
}};

}  // namespace

// The names must match the routine column of kLanes, because start() and the restart in laneRun
// both look lanes up by them.
const pg::RoutineTable* carRoamGiftPack::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("playHornRandomNum", &carRoamGiftPack::playHornRandomNum),
      pg::entry("lane_1_Spawner", &carRoamGiftPack::lane_Spawner<1>),
      pg::entry("lane_2_Spawner", &carRoamGiftPack::lane_Spawner<2>),
      pg::entry("lane_3_Spawner", &carRoamGiftPack::lane_Spawner<3>),
      pg::entry("lane_4_Spawner", &carRoamGiftPack::lane_Spawner<4>),
      pg::entry("lane_5_Spawner", &carRoamGiftPack::lane_Spawner<5>),
      pg::entry("lane_6_Spawner", &carRoamGiftPack::lane_Spawner<6>),
      pg::entry("lane_7_Spawner", &carRoamGiftPack::lane_Spawner<7>),
      pg::entry("lane_8_Spawner", &carRoamGiftPack::lane_Spawner<8>),
      pg::entry("playHornRandom", &carRoamGiftPack::playHornRandom),
  };
  return &table;
}

// All lanes start together; only the random first wait of 0 to 0.1 s and the drawn run times set
// them apart.
void carRoamGiftPack::start() {
  playHornRandom();
  for (const GiftPackLane& lane : kLanes) startCoroutine(lane.routine);
}

void carRoamGiftPack::playHornRandom() { startCoroutine("playHornRandomNum"); }

pg::Routine carRoamGiftPack::playHornRandomNum() { return soundscapePass(0.2f); }

// Lane counts from 1 and the rows from 0, so it must lie between 1 and 8. The template is defined
// here, where the table instantiates it.
template <int Lane>
pg::Routine carRoamGiftPack::lane_Spawner() {
  const GiftPackLane& row = kLanes[Lane - 1];
  // The two zeros go unread because the last argument makes laneRun wait for the run. After a 6 s
  // run the next car leaves at about 6 to 6.1 s, while the finished one stands at the far end
  // until 8 s.
  return laneRun({row.routine, row.spawnIndex, row.yaw, row.run, &(this->*row.first), &(this->*row.second),
                  row.boundOffset},
                 0, 0, true);
}

}  // namespace game
