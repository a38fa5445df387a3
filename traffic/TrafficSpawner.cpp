/*
 * Runs the lanes and the sound that the traffic spawners have in common. A lane routine waits,
 * draws a run time, sends one car and then starts itself again by name, so a lane lives on only as
 * long as each pass reaches its last line. The sound routine chains itself the same way. Derived
 * classes supply the lane data and a routine table holding the names used here.
 */
#include "traffic/TrafficSpawner.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

// The second branch counts down from first, which keeps first included and second excluded. Bounds
// 18 and 17 draw only 0 from range(0, 1), so the result is 18 each time.
int drawBetween(pg::Random& random, int first, int second) {
  if (first <= second) return random.range(first, second);
  return first - random.range(0, first - second);
}

void restartEngineFade(pg::AudioSource& source, pg::TweenHandle& fade, float sourceVolume, const std::string& clip,
                       float clipVolume) {
  // A fade still running would keep writing the volume and undo the value set next.
  fade.kill();
  source.volume = sourceVolume;
  source.playOneShot(clip, clipVolume);
  pg::AudioSource* s = &source;
  fade = pg::Tweens::of(source.gameObject())
             .value([s] { return s->volume; }, [s](float v) { s->volume = v; }, 0.0f, 15.0f, s)
             .ease(pg::Ease::OutCubic);
}

bool TrafficSpawner::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }

// Either failure returns null, and laneRun then ends without a restart, so the lane stays stopped.
pg::GameObject* TrafficSpawner::sendCar(const TrafficLane& lane, int seconds) {
  const bool hasPoint = lane.spawnIndex < static_cast<int>(carSpawnPoints.size()) && carSpawnPoints[lane.spawnIndex];
  if (cars_Lane.empty() || !hasPoint) {
    pg::logLine(gameObject().name, ": ", lane.routine, " has no car template or spawn point; the lane stops");
    return nullptr;
  }
  pg::GameObject* tpl = cars_Lane[random().range(0, static_cast<int>(cars_Lane.size()))].get();
  if (!tpl) {
    pg::logLine(gameObject().name, ": ", lane.routine, " drew a missing car template");
    return nullptr;
  }
  const pg::Vec3 at = carSpawnPoints[lane.spawnIndex]->transform().position();
  pg::GameObject* car = scene().instantiate(*tpl, at, pg::euler(0, lane.yaw, 0));
  car->name = "car_Body";
  car->setActive(true);
  // Kept after it completes; it goes with its car.
  pg::Tweens::of(scene()).move(car->transform(), at + lane.run, static_cast<float>(seconds))
      .ease(pg::Ease::Linear)
      .keepAfterComplete();
  // The car stands at the end of its run for the last 2 s: a 6 s run is removed at 8 s.
  scene().destroy(car, static_cast<float>(seconds) + 2.0f);
  return car;
}

// The lane is taken by value because the routine outlives the caller's temporary across its waits.
// The bound pointers lead into the component and are read only after the first wait.
pg::Routine TrafficSpawner::laneRun(TrafficLane lane, float afterSpawnLow, float afterSpawnHigh, bool waitForTheRun) {
  co_await pg::wait(random().range(timer_1, timer_2));
  // The offset shifts both bounds: 6 and 9 with -1 become 5 and 8, giving 5, 6 or 7 s.
  const int seconds = drawBetween(random(), *lane.firstBound + lane.boundOffset, *lane.secondBound + lane.boundOffset);
  if (!sendCar(lane, seconds)) co_return;
  co_await pg::wait(waitForTheRun ? static_cast<float>(seconds) : random().range(afterSpawnLow, afterSpawnHigh));
  startCoroutine(lane.routine);
}

// With effects on, a pass takes about 3.1 to 5.4 s, so the next one restarts the 15 s fade before
// it reaches 0. The setting is read again before the horn, so a change counts within the pass.
// Without a source or clips the passes go on silently, and the log line appears once.
pg::Routine TrafficSpawner::soundscapePass(float sourceVolume) {
  const bool sound = s1 && !hornSounds.empty();
  if (!sound && !silenceLogged_) pg::logLine(gameObject().name, ": no sound source or horn clips; the traffic is silent");
  silenceLogged_ = silenceLogged_ || !sound;
  if (sound && effectsOn()) restartEngineFade(*s1, engineSoundVolTween_1, sourceVolume, engineSound1, 0.2f);
  co_await pg::wait(random().range(1.5f, 2.5f));
  if (sound && effectsOn()) {
    const std::string& horn = hornSounds[random().range(0, static_cast<int>(hornSounds.size()))];
    s1->playOneShot(horn, random().range(0.5f, 0.75f));
    co_await pg::wait(random().range(0.1f, 0.4f));
  }
  co_await pg::wait(random().range(1.5f, 2.5f));
  startCoroutine("playHornRandomNum");
}

}  // namespace game
