/*
 * Turns the ball's contacts into sounds, pushes and goals. A collision is sorted by the other
 * object's layer and name, a trigger by its tag, and a goal goes to the match controller as a
 * round for the scoring colour. Each reaction has its own public flag: the handler tests it, acts,
 * then starts a named routine that holds the flag down for 0.15 s, so a contact that bounces or
 * touches several colliders doesn't repeat the effect.
 */
#include "minigames/goalScript.h"

#include <array>
#include <string_view>

#include "classic_soccer/Player_AI.h"
#include "match/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/MiniGameController.h"

namespace game {

namespace {

constexpr float kCooldown = 0.15f;

struct PushBack {
  std::string_view name;
  pg::Vec3 force;
};

// Each wall and each rope bone pushes the ball back into the pitch.
constexpr std::array<PushBack, 4> kWalls{{{"wallColliderForward", {0, 0, -1000}},
                                          {"wallColliderBackward", {0, 0, 1000}},
                                          {"wallColliderRight", {-1000, 0, 0}},
                                          {"wallColliderLeft", {1000, 0, 0}}}};
constexpr std::array<PushBack, 4> kRopeBones{{{"RopeBoneForward", {0, 0, -1000}},
                                              {"RopeBoneBackward", {0, 0, 1000}},
                                              {"RopeBoneRight", {-1000, 0, 0}},
                                              {"RopeBoneLeft", {1000, 0, 0}}}};

bool isPlayerLayer(int layer) { return layer >= 24 && layer <= 27; }

// The match is on the exact name. The pointer leads into a constant table, so it stays valid, and
// null means the object gives no push.
const PushBack* pushOf(const std::array<PushBack, 4>& table, std::string_view name) {
  for (const PushBack& p : table)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace

const pg::RoutineTable* goalScript::routineTable() const {
  // The strings must stay equal to those passed to startCoroutine below, because the name is the
  // only link between a flag's starter and its routine. One table serves all instances.
  static const pg::RoutineTable table{
      pg::entry("canHitSoundFlagChanger", &goalScript::canHitSoundFlagChangerNum),
      pg::entry("canGoalSoundFlagChanger", &goalScript::canGoalSoundFlagChangerNum),
      pg::entry("canAddForceFlagChanger", &goalScript::canAddForceFlagChangerNum),
      pg::entry("canHitPoleSoundFlagChanger", &goalScript::canHitPoleSoundFlagChangerNum),
      pg::entry("canRopeForceFlagChanger", &goalScript::canRopeForceFlagChangerNum),
      pg::entry("canAddWallForceFlagChanger", &goalScript::canAddWallForceFlagChangerNum),
      pg::entry("externalFactorChanger", &goalScript::externalFactorChanger),
  };
  return &table;
}

// Both lookups may find nothing. The ball then still bounces and sounds, but scoreFor returns
// early and no goal counts.
void goalScript::start() {
  if (auto* o = scene().find("MiniGameController")) _miniGameController = o->getComponent<MiniGameController>();
  if (auto* o = scene().find("_Scene")) GC = o->getComponent<GameController>();
}

// The stored value 0 means sounds are on; any other value mutes them.
bool goalScript::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }

void goalScript::playClip(const std::string& clip, float volume) {
  if (s && !clip.empty()) s->playOneShot(clip, volume);
}

void goalScript::onCollisionEnter(const pg::Collision& collision) {
  if (!collision.gameObject) return;
  const pg::GameObject& other = *collision.gameObject;
  auto* body = gameObject().getComponent<pg::Rigidbody>();
  const int layer = other.layer();
  if (layer == 0 || layer == 17 || isPlayerLayer(layer)) {
    if (canHitSound && effectsOn()) {
      // The empty list is tested first, because there would be no valid index to draw from it.
      if (!hitSounds.empty()) playClip(hitSounds[random().range(0, static_cast<int>(hitSounds.size()))], 0.75f);
      canHitSoundFlagChanger();
    }
    // A wall is looked for only inside the layer test, so an object with a wall's name on another
    // layer gives no push.
    if (const PushBack* wall = pushOf(kWalls, other.name); wall && canAddWallForce) {
      pg::logLine("Wall Hit");
      if (effectsOn()) playClip(poleHitSound, 1);
      // Muting silences the wall only: its push keeps the same pace.
      canAddWallForceFlagChanger();
      if (body) body->addForce(wall->force, pg::ForceMode::Force);
    }
    if (other.name == "Pole" && canHitPoleSound) {
      pg::logLine("Pole Hit");
      if (body) {
        const pg::Vec3 v = body->velocity();
        // Only the horizontal part doubles: (3, 1, -2) becomes (6, 1, -4). The height speed is
        // kept, so a post never throws the ball higher by itself.
        body->setVelocity({2 * v.x, v.y, 2 * v.z});
      }
      if (effectsOn()) playClip(poleHitSound, 1);
      canHitPoleSoundFlagChanger();
    }
    if (isPlayerLayer(layer) && canAddForceY) {
      if (body) {
        body->addForce({0, 250, 0}, pg::ForceMode::Force);
        // The force acts in the next step, so this reads the velocity before it.
        const pg::Vec3 v = body->velocity();
        // A milder gain than the post's: a horizontal speed of 4 becomes 6. The flag keeps a
        // ragdoll's many body parts from multiplying it again and again within one touch.
        body->setVelocity({1.5f * v.x, v.y, 1.5f * v.z});
      }
      canAddForceFlagChanger();
    }
  }
  // This stands outside the layer test, so a rope bone pushes whatever layer it is on. Its flag is
  // apart from the wall's, so one doesn't block the other.
  if (const PushBack* rope = pushOf(kRopeBones, other.name); rope && caRopeForce) {
    pg::logLine("Rope Forced");
    if (body) body->addForce(rope->force, pg::ForceMode::Force);
    canRopeForceFlagChanger();
  }
}

void goalScript::onTriggerEnter(pg::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "redGoalTrigger") scoreFor("Blue", true);
  if (tag == "blueGoalTrigger") scoreFor("Red", false);
}

void goalScript::scoreFor(const std::string& colour, bool soundLines) {
  // A goal needs both controllers, an open goal block and a match still running. The test comes
  // before any effect, so a ball that rolls about in the net during the block neither scores nor
  // sounds.
  if (!_miniGameController || !GC || !_miniGameController->canGoal || GC->gameController_GameOver) return;
  GC->GameController_GameRound(colour);
  if (canGoalSound) {
    if (soundLines) pg::logLine("cangogolsound");
    if (effectsOn()) {
      playClip(goalSound, 1.25f);
      // The sound's pause starts only when the sound was really asked for; with effects off the
      // flag stays up.
      canGoalSoundFlagChanger();
      if (soundLines) pg::logLine("sound play");
    }
    pg::logLine("Goal Hit");
  }
  // Called after the round is reported and whether or not a sound played, since the goal block
  // must not depend on the sound settings.
  _miniGameController->goalFlagChangerTrigger();
}

void goalScript::canHitSoundFlagChanger() { startCoroutine("canHitSoundFlagChanger"); }
void goalScript::canGoalSoundFlagChanger() { startCoroutine("canGoalSoundFlagChanger"); }
void goalScript::canAddForceFlagChanger() { startCoroutine("canAddForceFlagChanger"); }
void goalScript::canHitPoleSoundFlagChanger() { startCoroutine("canHitPoleSoundFlagChanger"); }
void goalScript::canRopeForceFlagChanger() { startCoroutine("canRopeForceFlagChanger"); }
void goalScript::canAddWallForceFlagChanger() { startCoroutine("canAddWallForceFlagChanger"); }

pg::Routine goalScript::canHitSoundFlagChangerNum() { return cooldown(&goalScript::canHitSound); }
pg::Routine goalScript::canGoalSoundFlagChangerNum() { return cooldown(&goalScript::canGoalSound); }
pg::Routine goalScript::canAddForceFlagChangerNum() { return cooldown(&goalScript::canAddForceY); }
pg::Routine goalScript::canHitPoleSoundFlagChangerNum() { return cooldown(&goalScript::canHitPoleSound); }
pg::Routine goalScript::canRopeForceFlagChangerNum() { return cooldown(&goalScript::caRopeForce); }
pg::Routine goalScript::canAddWallForceFlagChangerNum() { return cooldown(&goalScript::canAddWallForce); }

// The one body behind all six flag routines; the member pointer says which flag to hold. It writes
// through this object after the wait, and the flag comes back up without any test of whether the
// contact has ended, so a lasting touch can react again on its next collision event.
pg::Routine goalScript::cooldown(bool goalScript::*which) {
  this->*which = false;
  co_await pg::wait(kCooldown);
  this->*which = true;
}

pg::Routine goalScript::externalFactorChanger() {
  auto* o = scene().find("PluginDeposu");
  pg::Ref<Player_AI> ai = o ? o->getComponent<Player_AI>() : nullptr;
  if (!ai) {
    pg::logLine(gameObject().name, ": no classic computer player on \"PluginDeposu\"");
    co_return;
  }
  ai->canJumpNow_ExternalFactor = false;
  co_await pg::wait(1.55f);
  // The reference is tested again because the player may have been destroyed during the wait.
  if (ai) ai->canJumpNow_ExternalFactor = true;
}

}  // namespace game
