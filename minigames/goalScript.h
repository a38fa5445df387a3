#pragma once
// The ragdoll Soccer map's ball: its hit, post and goal sounds, the pushes
// back into the pitch from the arena walls and the goal nets' rope bones, the
// speed-ups off posts and players, and the goals ("redGoalTrigger" scores for
// Blue, "blueGoalTrigger" for Red) behind the map's two-second goal block.
// The classic soccer ball carries the same class for its mission watchers:
// the goal sequence raises `sayac` for a blue goal whose last touch was a
// blue head; the ball sets `yereDegdimi` when it lands after a blue touch.
// Match resets zero both, and each kick-off clears `yereDegdimi`.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class AudioSource;
}

namespace game {

class GameController;
class MiniGameController;
class powerUps_;

class goalScript : public pg::Behaviour {
 public:
  PG_COMPONENT(goalScript)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<MiniGameController> _miniGameController;
  pg::Ref<GameController> GC;
  // Clip names; the scene sets them (the classic ball has none and stays silent).
  std::vector<std::string> hitSounds;
  std::string poleHitSound;
  std::string goalSound;
  pg::Ref<pg::AudioSource> s;

  bool canHitSound = true;
  bool canGoalSound = true;
  bool canAddForceY = true;
  bool canHitPoleSound = true;
  bool caRopeForce = true;
  bool canAddWallForce = true;

  // Kept for the classic soccer game; this script never changes them.
  int sayac = 0;
  bool yereDegdimi = false;
  bool topKaleyeCarpti = false;
  bool flag = false;
  pg::Ref<powerUps_> u;

  void start() override;
  void onCollisionEnter(const pg::Collision& collision) override;
  void onTriggerEnter(pg::Collider& other) override;

  void canHitSoundFlagChanger();
  void canGoalSoundFlagChanger();
  void canAddForceFlagChanger();
  void canHitPoleSoundFlagChanger();
  void canRopeForceFlagChanger();
  void canAddWallForceFlagChanger();

  pg::Routine canHitSoundFlagChangerNum();
  pg::Routine canGoalSoundFlagChangerNum();
  pg::Routine canAddForceFlagChangerNum();
  pg::Routine canHitPoleSoundFlagChangerNum();
  pg::Routine canRopeForceFlagChangerNum();
  pg::Routine canAddWallForceFlagChangerNum();
  // Holds the classic computer player's jump for 1.55 s; nothing starts it.
  pg::Routine externalFactorChanger();

 private:
  pg::Routine cooldown(bool goalScript::*flag);
  bool effectsOn() const;
  void playClip(const std::string& clip, float volume);
  // A goal into a trigger of this tag for that colour, when goals count.
  void scoreFor(const std::string& colour, bool soundLines);
};

}  // namespace game
