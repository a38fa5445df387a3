/*
 * Drives two vehicles back and forth with one shared pair of routines, drive and honk, each given
 * a table row that says which members belong to its vehicle. A run starts the horn routine beside
 * it, moves the vehicle, flips its direction flag, turns it and starts the next run by name. The
 * flag is the only memory of direction between runs. A vehicle that is missing ends its own chain
 * and leaves the other running.
 */
#include "traffic/carRoam.h"

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "traffic/TrafficSpawner.h"

namespace game {

// What tells the two vehicles apart.
struct carRoam::Vehicle {
  // Both names must be in the routine table: the first restarts the drive, the second is called at
  // the start of each run.
  const char* routine;
  const char* hornRoutine;
  pg::Ref<pg::GameObject> carRoam::*object;
  pg::Ref<pg::GameObject> carRoam::*light;
  bool carRoam::*direction;
  // Signed distance along z; the run is negated while the flag is false.
  float runWhenTrue;
  float yawWhenTrue;  // after the run, for the flipped flag; the other yaw is 180 degrees away
  pg::Ease turn;
  pg::Ref<pg::AudioSource> carRoam::*source;
  std::string carRoam::*engineClip;
  pg::TweenHandle carRoam::*fade;
};

namespace {

const std::array<carRoam::Vehicle, 2>& vehicles();

}  // namespace

// Names used by startCoroutine and callByName are looked up here, so a renamed entry must change
// in the vehicle rows too.
const pg::RoutineTable* carRoam::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("arac1YurumeNum", &carRoam::arac1YurumeNum),
      pg::entry("arac2YurumeNum", &carRoam::arac2YurumeNum),
      pg::entry("playHornRandomNum", &carRoam::playHornRandomNum),
      pg::entry("playHornRandomNum2", &carRoam::playHornRandomNum2),
      pg::entry("playHornRandom", &carRoam::playHornRandom),
      pg::entry("playHornRandom2", &carRoam::playHornRandom2),
  };
  return &table;
}

void carRoam::start() {
  startCoroutine("arac1YurumeNum");
  startCoroutine("arac2YurumeNum");
}

void carRoam::playHornRandom() { startCoroutine("playHornRandomNum"); }
void carRoam::playHornRandom2() { startCoroutine("playHornRandomNum2"); }

// The rows live in a static table, so the reference that drive and honk hold stays valid across
// their waits.
pg::Routine carRoam::arac1YurumeNum() { return drive(vehicles()[0]); }
pg::Routine carRoam::arac2YurumeNum() { return drive(vehicles()[1]); }
pg::Routine carRoam::playHornRandomNum() { return honk(vehicles()[0]); }
pg::Routine carRoam::playHornRandomNum2() { return honk(vehicles()[1]); }

bool carRoam::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }

// Vehicle 1 begins with its flag true: it runs -130, the flag turns false and the yaw becomes 180
// - 180 = 0, facing +z. The next run is +130, the flag turns true and the yaw returns to 180. Each
// run starts from the current position, so the ends are not stored anywhere.
pg::Routine carRoam::drive(const Vehicle& v) {
  co_await pg::wait(random().range(0.0f, 2.0f));
  const int seconds = drawBetween(random(), gitmeSuresi_1, gitmeSuresi_2);
  pg::GameObject* car = (this->*v.object).get();
  if (!car) {
    pg::logLine(gameObject().name, ": ", v.routine, " has no vehicle to drive");
    co_return;
  }
  callByName(v.hornRoutine);
  bool& flag = this->*v.direction;
  const pg::Vec3 at = car->transform().position();
  const float run = flag ? v.runWhenTrue : -v.runWhenTrue;
  // Released when it completes: the vehicle's next run starts a fresh one.
  pg::Tweens::of(scene()).move(car->transform(), {at.x, 0, at.z + run}, static_cast<float>(seconds))
      .ease(pg::Ease::Linear);
  // Flipped before the wait, so the yaw below is chosen for the coming run.
  flag = !flag;
  co_await pg::wait(static_cast<float>(seconds));
  // The vehicle may have been destroyed during the wait; the raw pointer is used again only after
  // this check.
  if (!(this->*v.object)) co_return;
  const float yaw = flag ? v.yawWhenTrue : 180 - v.yawWhenTrue;
  // The turn takes 1 s, but the next run starts after 0 to 2 s, so a vehicle can set off while
  // still turning.
  pg::Tweens::of(scene()).rotate(car->transform(), pg::Vec3(0, yaw, 0), 1.0f).ease(v.turn);
  startCoroutine(v.routine);
}

// Lasts at most about 2.9 s, less than the shortest default run of 5 s, so one honk is over before
// the vehicle's next begins.
pg::Routine carRoam::honk(const Vehicle& v) {
  pg::AudioSource* source = (this->*v.source).get();
  if (effectsOn() && source) restartEngineFade(*source, this->*v.fade, 0.25f, this->*v.engineClip, 0.3f);
  co_await pg::wait(random().range(1.5f, 2.5f));
  if (!effectsOn()) co_return;
  if (auto* light = (this->*v.light).get()) light->setActive(true);
  // Fetched again because the source may have gone during the wait.
  source = (this->*v.source).get();
  if (source && !hornSounds.empty()) {
    const std::string& horn = hornSounds[random().range(0, static_cast<int>(hornSounds.size()))];
    source->playOneShot(horn, random().range(0.5f, 0.75f));
  }
  co_await pg::wait(random().range(0.1f, 0.4f));
  // Does not ask for the effects setting: switching effects off during the horn must not leave the
  // light on.
  if (auto* light = (this->*v.light).get()) light->setActive(false);
}

namespace {

const std::array<carRoam::Vehicle, 2>& vehicles() {
  static const std::array<carRoam::Vehicle, 2> table{{
      {"arac1YurumeNum", "playHornRandom", &carRoam::arac1, &carRoam::carLight_1, &carRoam::yon1, -130, 180,
       pg::Ease::InOutBack, &carRoam::s1, &carRoam::engineSound1, &carRoam::engineSoundVolTween_1},
      {"arac2YurumeNum", "playHornRandom2", &carRoam::arac2, &carRoam::carLight_2, &carRoam::yon2, 130, 0,
       pg::Ease::Linear, &carRoam::s2, &carRoam::engineSound2, &carRoam::engineSoundVolTween_2},
  }};
  return table;
}

}  // namespace

}  // namespace game
