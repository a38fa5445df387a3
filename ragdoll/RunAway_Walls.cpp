/*
 * Loops a sound through a coroutine that restarts itself, and handles rock hits separately. Only
 * an object on the wall layer starts the sound, while the hit handler goes by object names.
 */
#include "ragdoll/RunAway_Walls.h"

#include <algorithm>

#include "arena/RunAwayController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"

namespace game {

const pg::RoutineTable* RunAway_Walls::routineTable() const {
  static const pg::RoutineTable table{pg::entry("TankMoveSound", &RunAway_Walls::TankMoveSound)};
  return &table;
}

void RunAway_Walls::start() {
  if (gameObject().layer() != kWallLayer) return;
  if (st) st->playOnAwake = true;
  startCoroutine("TankMoveSound");
}

pg::Routine RunAway_Walls::TankMoveSound() {
  auto clip = tankWalkSound.empty() ? nullptr : pg::AudioLibrary::of(engine()).get(tankWalkSound);
  // A nonzero setting mutes this round only; the wait below still runs, so a change is picked up
  // at the next round.
  if (prefs().getInt("effectToggleStatus") == 0 && st && clip) st->playOneShot(clip, 0.1f);
  // Without a clip the wait is zero, and the loop keeps going silently.
  co_await pg::wait(clip ? clip->length() : 0);
  startCoroutine("TankMoveSound");
  co_await pg::nextFrame();
}

void RunAway_Walls::onCollisionEnter(const pg::Collision& collision) {
  // The other object can be missing from the collision, so it is tested before its name is read.
  if (gameObject().name != "wallCollider_" || !collision.gameObject || collision.gameObject->name != "Rock_") return;
  if (auto* o = scene().find("RunAway_1"))
    if (auto* runAway = o->getComponent<RunAwayController>()) runAway->sumoHitObjectPlay();
  scene().destroy(collision.gameObject);
}

}  // namespace game
