#pragma once
// What the lane spawners share: the car templates and spawn points, the
// spawn-wait bounds, one lane run (wait, copy a car "car_Body", tween it along
// its run, remove it 2 s after) and the engine-and-horn soundscape.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace pg {
class AudioSource;
class Random;
}  // namespace pg

namespace game {

// An integer draw between two bounds: the first included, the second excluded,
// in either order (between 14 and 12 gives 14 or 13; equal bounds give that value).
int drawBetween(pg::Random& random, int first, int second);

// Stops a running fade where it stands, sets the source's volume, plays the
// engine clip once and fades the source's volume to 0 over 15 s (third-power ease-out).
void restartEngineFade(pg::AudioSource& source, pg::TweenHandle& fade, float sourceVolume, const std::string& clip,
                       float clipVolume);

// One lane of a spawner: its routine name, spawn point, the yaw of its cars,
// their run, and the bounds of their run seconds (read when a car is sent, so
// a change of the bounds reaches the next car).
struct TrafficLane {
  const char* routine;
  int spawnIndex;
  float yaw;
  pg::Vec3 run;
  const int* firstBound;
  const int* secondBound;
  int boundOffset = 0;
};

class TrafficSpawner : public pg::Behaviour {
 public:
  std::vector<pg::Ref<pg::GameObject>> carSpawnPoints;
  std::vector<pg::Ref<pg::GameObject>> cars_Lane;
  pg::Ref<pg::AudioSource> s1;
  std::string engineSound1 = "engineSound";
  std::vector<std::string> hornSounds{"horn"};
  pg::TweenHandle engineSoundVolTween_1;
  // Bounds of the random wait before each spawn, seconds (internal settings).
  float timer_1 = 0, timer_2 = 0;

  bool effectsOn() const;

 protected:
  // One run of a lane: wait a draw of the spawn-wait bounds, send a car, wait
  // either the bounds after the spawn or the run itself, start the lane again.
  pg::Routine laneRun(TrafficLane lane, float afterSpawnLow, float afterSpawnHigh, bool waitForTheRun);
  // One pass of the soundscape, started again by name at its end.
  pg::Routine soundscapePass(float sourceVolume);

 private:
  // Null, with one log line, when the scene gave the lane no template or spawn point.
  pg::GameObject* sendCar(const TrafficLane& lane, int seconds);
  bool silenceLogged_ = false;
};

}  // namespace game
