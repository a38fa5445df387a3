/*
 * Keeps two crowd stands bobbing by chaining timed coroutines. start() launches startCrowds, which
 * starts the blue swing and, 0.12 s later, the red one, so the two do not move in step at equal
 * speeds. Both run through swing(), which takes its rows, speed field and heights from a Stand
 * record and ends by starting the same routine again by name. The bobbing goes on only while that
 * name matches an entry in routineTable.
 */
#include "classic_soccer/crowdControl.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace game {

struct crowdControl::Stand {
  // Pointers to members, not to objects: one constant record serves any crowdControl, and swing()
  // sees the field's current value when it applies them.
  pg::Ref<pg::GameObject> crowdControl::*first;
  pg::Ref<pg::GameObject> crowdControl::*second;
  float crowdControl::*speed;
  const char* routine;
  // Step 1 moves the first row low and the second high; step 2 the reverse.
  pg::Vec3 firstLow, firstHigh, secondHigh, secondLow;
};

namespace {

const crowdControl::Stand kBlue{&crowdControl::crowd1,
                                &crowdControl::crowd1_1,
                                &crowdControl::blueCrowdSpeed,
                                "crowdPlaying_Blue",
                                {-7.6f, -12.32f, 14.9f},
                                {-7.6f, -12.22f, 14.9f},
                                {-8.490974f, -9.740001f, 13.16f},
                                {-8.490974f, -9.81f, 13.16f}};
const crowdControl::Stand kRed{&crowdControl::crowd2,
                               &crowdControl::crowd2_1,
                               &crowdControl::redCrowdSpeed,
                               "crowdPlaying_Red",
                               {-30.83f, -12.32f, 14.9f},
                               {-30.83f, -12.22f, 14.9f},
                               {-8.39214f, -9.739999f, 13.14205f},
                               {-8.39214f, -9.8f, 13.14205f}};

void moveRow(pg::GameObject* row, pg::Vec3 to, float seconds) {
  // A missing row is skipped while swing() keeps its timing, so the other row still moves.
  if (row) pg::Tweens::of(*row).moveLocal(row->transform(), to, seconds).ease(pg::Ease::Linear);
}

}  // namespace

const pg::RoutineTable* crowdControl::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("startCrowds", &crowdControl::startCrowds),
      pg::entry("crowdPlaying_Blue", &crowdControl::crowdPlaying_Blue),
      pg::entry("crowdPlaying_Red", &crowdControl::crowdPlaying_Red),
  };
  return &table;
}

void crowdControl::start() { startCoroutine("startCrowds"); }

pg::Routine crowdControl::startCrowds() {
  startCoroutine(kBlue.routine, blueCrowdSpeed);
  co_await pg::wait(0.12f);
  startCoroutine(kRed.routine, redCrowdSpeed);
}

pg::Routine crowdControl::crowdPlaying_Blue(float time) { return swing(kBlue, time); }
pg::Routine crowdControl::crowdPlaying_Red(float time) { return swing(kRed, time); }

// A full bob takes twice the given time: 1.2 s at 0.6. If the speed drops to 0.085 halfway, the
// last 0.6 s keep the old pace and the next bob takes 0.17 s. The stand is held by reference
// across the waits, so it must outlive the routine, as kBlue and kRed do.
pg::Routine crowdControl::swing(const Stand& stand, float time) {
  moveRow((this->*stand.first).get(), stand.firstLow, time);
  moveRow((this->*stand.second).get(), stand.secondHigh, time);
  co_await pg::wait(time);
  moveRow((this->*stand.first).get(), stand.firstHigh, time);
  moveRow((this->*stand.second).get(), stand.secondLow, time);
  co_await pg::wait(time);
  // The next swing at the pace the stand has now.
  startCoroutine(stand.routine, this->*stand.speed);
}

}  // namespace game
