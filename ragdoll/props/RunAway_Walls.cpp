/*
 * Gives a wall two separate behaviours, one chosen by layer and one by object name. On the rumble
 * layer a routine plays its clip, waits out the clip's length and starts itself again by name
 * through the routine table. On the named wall a collision handler asks the arena's "RunAway_1"
 * for the hit sound and then destroys the rock.
 */
#include "ragdoll/props/RunAway_Walls.h"

#include "arena/RunAwayController.h"
#include "match/MatchFx.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"

namespace game {

const pg::RoutineTable* RunAway_Walls::routineTable() const {
  static const pg::RoutineTable table{pg::entry("TankMoveSound", &RunAway_Walls::TankMoveSound)};
  return &table;
}

void RunAway_Walls::start() {
  if (gameObject().layer() == kWallLayer) startCoroutine("TankMoveSound");
}

pg::Routine RunAway_Walls::TankMoveSound() {
  // Read anew each round, so a changed setting applies from the next rumble; the loop keeps its
  // timing while muted.
  if (prefs().getInt("effectToggleStatus") == 0) fx::playOneShot(st ? st.get() : &gameObject(), tankWalkSound, 0.1f);
  const float length = fx::clipLength(tankWalkSound);
  // A clip without length would otherwise restart every frame.
  if (length <= 0) co_return;
  co_await pg::wait(length);
  startCoroutine("TankMoveSound");
  co_await pg::nextFrame();
}

void RunAway_Walls::onCollisionEnter(const pg::Collision& c) {
  if (gameObject().name != "wallCollider_" || !c.gameObject || c.gameObject->name != "Rock_") return;
  auto* thrower = scene().find("RunAway_1");
  if (auto* figure = thrower ? thrower->getComponent<RunAwayController>() : nullptr)
    figure->sumoHitObjectPlay();
  else
    pg::logLine("RunAway_Walls: no \"RunAway_1\" to sound a rock hit");
  // The rock goes even if the sound had no source.
  scene().destroy(c.gameObject);
}

}  // namespace game
