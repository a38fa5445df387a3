#pragma once
// A flat "Ground" floor with ragdoll players from the real prefab, and a
// match controller that knows them, for the ragdoll scenarios.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "match/EngineRegistration.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"
#include "ragdoll/TamskJoystick.h"
#include "minigames/CombatController.h"
#include "scenes/prefabs/RagdollPlayer.h"
#include "tests/support/TestGame.h"

namespace ragdoll_test {

// Options of the ragdoll scenarios: no registered game scenes, a chosen seed.
inline testing_support::TestGameOptions arenaOptions(uint64_t seed = 1, bool devKeys = false) {
  testing_support::TestGameOptions o;
  o.seed = seed;
  o.registerGame = false;
  o.devKeys = devKeys;
  return o;
}

struct Placement {
  game::SeatColor seat;
  pg::Vec3 position;
  float yaw = 0;
};

inline void buildFloor(pg::Scene& s, const std::string& name = "Ground", pg::Vec3 center = {0, -0.5f, 0},
                       pg::Vec3 size = {200, 1, 200}) {
  game::registerLayerNames();
  auto* floor = s.create(name);
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
  floor->transform().setPosition(center);
  floor->addComponent<pg::BoxCollider>()->size = size;
}

// Builds the scene: floor, "_Scene" with the match controller, the players.
inline void buildArena(pg::Scene& s, const std::vector<Placement>& players, bool floor = true) {
  game::registerLayerNames();  // the game's own start-up does it, and these scenes skip it
  if (floor) buildFloor(s);
  for (auto& seat : game::seats()) s.create(seat.joystickObjectName())->addComponent<game::TamskJoystick>();
  s.system<pg::PhysicsWorld>();
  auto* gcObject = s.create("_Scene");
  auto* gc = gcObject->addComponent<game::GameController>();
  for (auto& p : players) {
    auto* player = scenes::buildRagdollPlayer(s, game::seat(p.seat), p.position, p.yaw);
    auto* apr = player->getComponent<game::APRController>();
    apr->GC = gc;
    gc->ragdollRef(game::seat(p.seat)) = apr;
  }
}

// A seat's ragdoll in a loaded map, active or not.
// The rider guns of the Combat and Tanks maps never fire (their bot routines still run).
inline void holdBotFire(testing_support::TestGame& g) {
  for (auto* gun : g.scene().findComponents<game::CombatController>(true)) gun->tankName.clear();
}

inline game::APRController* ragdollOf(testing_support::TestGame& g, game::SeatColor c) {
  auto* o = g.scene().findIncludingInactive(game::seat(c).playerObjectName());
  return o ? o->getComponent<game::APRController>() : nullptr;
}

// Loads a map as its builder makes it (floor, walls and the bots' run targets), for one person.
inline void loadMapForOnePerson(testing_support::TestGame& g, std::string_view map) {
  const std::string name(map);
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", name);
  g.load(name);
}

inline game::APRController* player(testing_support::TestGame& game, game::SeatColor c) {
  auto* o = game.find(game::seat(c).playerObjectName());
  return o ? o->getComponent<game::APRController>() : nullptr;
}

// Degrees between the root's up and the world's.
inline float rootTilt(const game::APRController& apr) {
  const pg::Vec3 up = apr.Root->transform().up();
  return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * pg::kRad2Deg;
}

// Facing of the root about the vertical axis, degrees in (-180, 180]; 0 is +z, 90 is +x.
inline float rootYaw(const game::APRController& apr) {
  const pg::Vec3 f = apr.Root->transform().forward();
  return std::atan2(f.x, f.z) * pg::kRad2Deg;
}

inline float rootHeight(const game::APRController& apr) { return apr.Root->transform().position().y; }

}  // namespace ragdoll_test
