/*
 * Decides what happens to a wreck when something hits it, going by the other object's name: a
 * truck or a wall pushes it, another wreck only makes a sound, and a chainsaw scores and removes
 * it. Truck and wall pushes each have their own flag, which a timed routine lowers and later
 * raises, so a pause in one kind never blocks the other. The game controller supplies both the
 * scoring call and the truck that plays the sounds.
 */
#include "arena/derbyCrashedCars.h"

#include <array>

#include "arena/MonsterTruckController.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// The arena's walls and the push each gives a wreck back into it.
struct WallPush {
  const char* wall;
  pg::Vec3 direction;
};
constexpr std::array<WallPush, 4> kWalls{{{"collider_Left", {1, 0, 0}},
                                          {"collider_Right", {-1, 0, 0}},
                                          {"collider_Up", {0, 0, -1}},
                                          {"collider_Down", {0, 0, 1}}}};

// Exactly one digit from 1 to 4 may follow the prefix: "MonsterTrucks_3" passes, while
// "MonsterTrucks_12" fails on its length.
bool isTruck(const std::string& name) {
  constexpr std::string_view kPrefix = "MonsterTrucks_";
  return name.size() == kPrefix.size() + 1 && name.compare(0, kPrefix.size(), kPrefix) == 0 && name.back() >= '1' &&
         name.back() <= '4';
}

}  // namespace

const pg::RoutineTable* derbyCrashedCars::routineTable() const {
  // The names here must match the strings that onCollisionEnter passes to startCoroutine.
  static const pg::RoutineTable table{pg::entry("canThisCarApplyForceNum", &derbyCrashedCars::canThisCarApplyForceNum),
                                      pg::entry("wallForceNum", &derbyCrashedCars::wallForceNum)};
  return &table;
}

GameController* derbyCrashedCars::gm() const { return GM ? GM.get() : scene().findComponent<GameController>(); }

// Seat indices start at 1, so seat 1 reads slot 0. The result is null when there is no controller,
// no seat has this colour, or the slot holds no MonsterTruckController, so callers check it.
MonsterTruckController* derbyCrashedCars::truckOfColour() const {
  auto* g = gm();
  const Seat* s = seatByName(thisColorCar);
  if (!g || !s) return nullptr;
  return dynamic_cast<MonsterTruckController*>(g->MonsterTrucks_C[static_cast<size_t>(s->index - 1)].get());
}

void derbyCrashedCars::crashSound() const {
  if (auto* truck = truckOfColour()) truck->sumoHitObjectPlayCollider();
}

void derbyCrashedCars::onCollisionEnter(const pg::Collision& c) {
  if (prefs().getInt("isMultiplayer_") != 0 || !c.gameObject) return;
  const std::string& other = c.gameObject->name;
  auto* rb = gameObject().getComponent<pg::Rigidbody>();
  if (isTruck(other)) {
    if (!canThisCarApplyForce) return;
    startCoroutine("canThisCarApplyForceNum");
    if (rb) rb->addForce(c.gameObject->transform().forward() * parkingCarHitForceFactor);
    return;
  }
  for (const auto& w : kWalls)
    if (other == w.wall) {
      // During the one-second pause a wall contact gives neither push nor sound.
      if (!canWallForce) return;
      // With the default of 2000, collider_Left pushes by (2000, 0, 0).
      if (rb) rb->addForce(w.direction * static_cast<float>(kuvvetMiktari));
      crashSound();
      startCoroutine("wallForceNum");
      return;
    }
  if (other == "crashedCars") {
    crashSound();
    return;
  }
  // A wreck of no seat's colour cannot be cut; one cut per wreck, however many saws touch it.
  if (other != "Chainsaw" || isCrashedCarDestroyedTotally || !seatByName(thisColorCar)) return;
  if (auto* g = gm()) g->monsterTrucksGameRound(thisColorCar);
  if (auto* truck = truckOfColour()) truck->sumoHitObjectPlayBlow();
  isCrashedCarDestroyedTotally = true;
  if (auto* fx = destroyFX.get()) {
    auto* copy = scene().instantiate(*fx, transform().position(), pg::euler(-90, -45, 0));
    copy->setActive(true);
    // The burst is over in a moment; its copy must not pile up in the arena.
    scene().destroy(copy, 2.0f);
  }
  scene().destroy(&gameObject());
  pg::logLine("Chainsawed!");
}

pg::Routine derbyCrashedCars::canThisCarApplyForceNum() {
  canThisCarApplyForce = false;
  co_await pg::wait(0.5f);
  canThisCarApplyForce = true;
}

pg::Routine derbyCrashedCars::wallForceNum() {
  canWallForce = false;
  co_await pg::wait(1.0f);
  canWallForce = true;
}

}  // namespace game
