/*
 * Runs a truck that either hunts wrecks or races laps, choosing by the game type each time it
 * matters. A chainsaw contact calls the inherited deadSteal, whose hook leaves a loose copy of the
 * model and lifts the real one out of sight. The inherited timer then calls resetSumoPlayer, which
 * puts model, shadow and body back and restarts the bot. The lift and the reset belong together: a
 * change to one needs the matching change in the other.
 */
#include "arena/MonsterTruckController.h"

#include <array>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {
constexpr std::array<const char*, 4> kWheels{"SR_Veh_MonsterTruck_Wheel_FL", "SR_Veh_MonsterTruck_Wheel_FR",
                                             "SR_Veh_MonsterTruck_Wheel_RL", "SR_Veh_MonsterTruck_Wheel_RR"};
// Far above the arena, out of sight, while the truck is down.
constexpr float kHiddenLift = 5000;
}  // namespace

const pg::RoutineTable* MonsterTruckController::routineTable() const {
  static const pg::RoutineTable table = [] {
    auto t = vehicleRoutines();
    t.push_back(pg::entry("truckChainsawHitNum", &MonsterTruckController::truckChainsawHitNum));
    t.push_back(pg::entry("findNextCar", &MonsterTruckController::findNextCar));
    t.push_back(pg::entry("sumoHitObjectPlayBlow", &MonsterTruckController::sumoHitObjectPlayBlow));
    return t;
  }();
  return &table;
}

bool MonsterTruckController::isDerby() const {
  auto* g = gm();
  // Without a game controller the truck counts as racing.
  return g && g->gameType == "Derby";
}

pg::GameObject* MonsterTruckController::model() const {
  auto* t = transform().find("SR_Veh_MonsterTruck");
  return t ? &t->gameObject() : nullptr;
}

pg::GameObject* MonsterTruckController::shadow() const {
  auto* t = transform().find("shadow_");
  return t ? &t->gameObject() : nullptr;
}

void MonsterTruckController::start() {
  if (isDerby()) {
    // An empty set leaves the target as it is.
    if (!thisCarSet.empty()) nextCheckpointObj = thisCarSet.front();
  } else {
    aimAt(0);
  }
  FigureVehicle::start();
}

void MonsterTruckController::update() {
  auto* g = gm();
  // A cut wreck is gone: the bot hunts the next one of its set.
  if (isDerby() && g && g->playerCount == 1 && !nextCheckpointObj) findNextCar();
  FigureVehicle::update();
}

void MonsterTruckController::findNextCar() {
  // The loop does not stop at a match, so the last wreck still there wins: with the first of three
  // gone, the third is taken. With none left the target stays null and the bot keeps its
  // direction.
  for (auto& wreck : thisCarSet)
    if (wreck) nextCheckpointObj = wreck;
}

bool MonsterTruckController::racesLaps() const { return !isDerby(); }

void MonsterTruckController::lapCounted() {
  if (auto* g = gm()) g->monsterTrucksGameRound(thisPlayerColor);
}

const BotTuning* MonsterTruckController::botTuning() const {
  // Static, so the returned pointer stays valid; it is the same for both game types.
  static constexpr BotTuning kTrucks{36, 40, 44, "const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_0_25"};
  return &kTrucks;
}

void MonsterTruckController::onFigureContact(const pg::Collision& c) {
  // onCollisionEnter has already ruled out a null gameObject.
  const std::string& other = c.gameObject->name;
  if (other == "crashedCars") {
    sumoHitObjectPlayCollider();
  } else if (other == "Chainsaw" && !isStealDead) {
    pg::logLine("Chainsawed!");
    deadSteal();
  }
}

void MonsterTruckController::onStealDeath() {
  auto* m = model();
  if (!m) {
    pg::logLine(gameObject().name, ": no \"SR_Veh_MonsterTruck\" to leave a wreck of");
    return;
  }
  // The copy must be made before the model is lifted below, or the wreck would appear high above
  // the arena. It takes the model's position but the truck's rotation.
  auto* wreck = scene().instantiate(*m, m->transform().position(), transform().rotation());
  wreck->transform().setLocalScale(pg::Vec3(kWreckScale));
  // The wheels fly off on their own.
  for (const char* name : kWheels)
    if (auto* wheel = findBelow(wreck->transform(), name)) {
      // Wheels are detached before the wreck gets its own body, so that each moves separately; a
      // wheel not found is skipped.
      wheel->setParent(nullptr, true);
      looseWreckPart(wheel->gameObject(), {1, 1, 1});
    }
  looseWreckPart(*wreck, wreckBoxSize);
  for (auto* o : {m, shadow()})
    if (o) {
      const pg::Vec3 p = o->transform().localPosition();
      // The lift adds to the current height, for example from 0 to 5000, and the reset writes
      // fixed positions instead of subtracting it.
      o->transform().setLocalPosition({p.x, p.y + kHiddenLift, p.z});
    }
}

void MonsterTruckController::looseWreckPart(pg::GameObject& part, pg::Vec3 boxSize) {
  // A body or box copied along with the model is reused, and one is added only where it is
  // missing.
  auto* rb = part.getComponent<pg::Rigidbody>();
  if (!rb) rb = part.addComponent<pg::Rigidbody>();
  rb->setKinematic(false);
  auto* box = part.getComponent<pg::BoxCollider>();
  if (!box) box = part.addComponent<pg::BoxCollider>();
  box->size = boxSize;
  box->isTrigger = false;
  scene().destroy(&part, 3.0f);
}

void MonsterTruckController::DestroyTank() {
  // Taken before the base step, which may clear sumoActive.
  const bool dies = localPlay() && sumoActive;
  FigureVehicle::DestroyTank();
  if (!dies) return;
  // The bot stays stopped until resetSumoPlayer restarts it.
  stopCoroutine("AI_");
  if (isDerby()) return;
  // A racing truck loses its lap progress with its life and aims at the first target again, as it
  // comes back at the start; a derby truck keeps its target.
  std::fill(checkPoints.begin(), checkPoints.end(), false);
  aimAt(0);
}

void MonsterTruckController::resetSumoPlayer() {
  // A seat switched off for this game stays out of it.
  if (!localPlay() || !gameObject().activeInHierarchy()) return;
  if (auto* o = deathParticleFX.get()) o->setActive(false);
  if (auto* o = arrowIndicatorObj.get()) o->setActive(true);
  if (auto* m = model()) m->transform().setLocalPosition({0, 0, 0});
  if (auto* s = shadow()) s->transform().setLocalPosition(kShadowPosition);
  // For trucks this is the start position, stored again by DestroyTank at each death.
  wakeBodyAt(SumoLastPosition);
  auto* g = gm();
  // In one-person play the seat's button stays dimmed.
  if (g && g->playerCount >= 2 && g->playerCount <= 4)
    if (auto* button = tankControlButton.get()) {
      fx::setColliderEnabled(button, true);
      fx::setSpriteColor(button, pg::Color::white());
    }
  if (g) g->resetFailIndicatorPlayer(thisPlayerColor);
  // Set before the bot restarts, because its routine acts only while sumoActive is true.
  sumoActive = true;
  rotateAvailable = true;
  if (isBotSeat()) restartBot();
  scoreSumo();
}

void MonsterTruckController::sumoHitObjectPlayBlow() {
  if (isDerby()) playEffect(blowSound, 0.25f, soundSource());
}

pg::Routine MonsterTruckController::truckChainsawHitNum() {
  co_await pg::wait(1.0f);
  isStealDead = false;
}

}  // namespace game
