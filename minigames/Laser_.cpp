/*
 * Each frame casts a ray along the gun's forward direction and draws the line to the point it
 * hits. When that ray meets another gun in a running one-person match, this gun fires one shot and
 * a flag blocks the next until a timed coroutine sets it again.
 */
#include "minigames/Laser_.h"

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "minigames/CombatController.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"

namespace game {

namespace {
constexpr float kMissLength = 5000;

bool isGunName(const std::string& name) {
  return name == "Tank_1" || name == "Tank_2" || name == "Tank_3" || name == "Tank_4";
}
}  // namespace

const pg::RoutineTable* Laser_::routineTable() const {
  // startCoroutine() looks the routine up by this string, so it must stay the same as the one used
  // in update().
  static const pg::RoutineTable table{
      pg::entry("canCombatSendInputtoControllerChanger", &Laser_::canCombatSendInputtoControllerChanger)};
  return &table;
}

void Laser_::update() {
  // The search is repeated each frame until a gun is found; with none the line is still drawn but
  // cannot shoot.
  if (!gun) gun = gameObject().getComponentInParent<CombatController>();
  if (!GM) GM = scene().findComponent<GameController>();
  const pg::Vec3 from = transform().position();
  const pg::Vec3 forward = transform().forward();
  pg::Vec3 to = forward * kMissLength;
  auto* world = scene().findSystem<pg::PhysicsWorld>();
  auto hit = world ? world->raycast(from, forward, pg::kInfinity, pg::LayerMask::all()) : std::nullopt;
  if (hit) {
    to = hit->point;
    const std::string type = prefs().getString("gameType");
    pg::GameObject* other = hit->gameObject();
    const std::string otherName = other ? other->name : std::string();
    // Only the bots' lines shoot; the person aims with the button.
    if (GM && GM->playerCount == 1 && GM->GAMESTARTED_ && (type == maps::Combat || type == maps::Tanks) &&
        transform().root().gameObject().name != "APR_Player_Blue" && otherName != gameObject().name &&
        isGunName(otherName) && canCombatSendInputtoController && gun) {
      gun->rapidAutoShoot(1);
      // The ray is cast every frame, so without this flag a line resting on a gun would ask for a
      // shot per frame.
      canCombatSendInputtoController = false;
      startCoroutine("canCombatSendInputtoControllerChanger");
    }
  }
  if (auto* line = gameObject().getComponent<pg::LineRenderer>()) line->setPositions({from, to});
}

pg::Routine Laser_::canCombatSendInputtoControllerChanger() {
  co_await pg::wait(kRearmSeconds);
  canCombatSendInputtoController = true;
}

}  // namespace game
