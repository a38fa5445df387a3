#pragma once
// A cannon that fires growing balls: a random wait, then a copy of the ball
// template launched from the spawn point along the cannon's forward axis, grown
// to its size before the next wait. On the RunAway map each ball's size and
// speed are drawn anew, and the cannon falls silent once the game is over.
// Balls that leave play are removed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class AudioSource;
}

namespace game {

class GameController;

class BallCannon : public pg::Behaviour {
 public:
  PG_COMPONENT(BallCannon)

  pg::Ref<GameController> GC;  // on the RunAway map only
  pg::Ref<pg::GameObject> ballPrefab;
  pg::Ref<pg::GameObject> spawnPoint;
  float maxScale = 3;
  float scaleSpeed = 30;
  float cooldownMin = 1, cooldownMax = 3;
  float throwSpeed = 30;
  bool generateSpawnSoundFlag = false;
  std::string generateSound;
  pg::Ref<pg::AudioSource> s;
  bool startWait_234 = false;

  // Balls it has let go of are removed once they sink this far below the
  // spawn point: a cannon that never stops would otherwise fill the world.
  float outOfPlayDepth = 20;
  int shotsFired = 0;  // balls launched since start

  const pg::RoutineTable* routineTable() const override;
  void awake() override;
  void start() override;
  pg::Routine waitCooldown();
  pg::Routine shootBall();
  void update() override;

 private:
  bool onRunAwayMap() const;
  std::vector<pg::Ref<pg::GameObject>> released_;
};

}  // namespace game
