// The monster truck games: "MonsterTrucks" (a lap of eight gates round a ring
// with chainsaws at its rim) and "Derby" (a walled arena of wrecks that the
// trucks' front chainsaws cut for their colour). Each truck "MonsterTrucks_1"
// … "_4" has its model "SR_Veh_MonsterTruck" with four named wheels, the
// shadow "shadow_" and a driver figure.
#include <array>
#include <cmath>
#include <string>

#include "arena/MonsterTruckController.h"
#include "arena/derbyCrashedCars.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/VehicleStage.h"
#include "scenes/prefabs/SawBlade.h"

namespace scenes::arena {

namespace {

constexpr float kTrackRadius = 19;
constexpr pg::Vec3 kTruckSize{2, 2, 3};
constexpr BodyShape kTruckBody{{2, 0.6f, 3}, 1.2f, {0, -0.1f, 0}};
constexpr std::array<const char*, 4> kWheelNames{"SR_Veh_MonsterTruck_Wheel_FL", "SR_Veh_MonsterTruck_Wheel_FR",
                                                 "SR_Veh_MonsterTruck_Wheel_RL", "SR_Veh_MonsterTruck_Wheel_RR"};
constexpr float kArenaHalf = 24;

// A saw blade that kills a truck on contact.
pg::GameObject* buildChainsaw(pg::Scene& s, pg::GameObject* parent, pg::Vec3 at, pg::Vec3 size) {
  auto* saw = pg::createPrimitive(s, pg::PrimitiveType::Box, "Chainsaw", parent,
                                  {.position = at, .scale = size, .color = pg::Color(0.75f, 0.75f, 0.8f)});
  saw->addComponent<pg::BoxCollider>();
  return saw;
}

game::MonsterTruckController* buildTruck(pg::Scene& s, game::GameController& gc, const game::Seat& seat, Pose pose) {
  auto* truck = buildVehicle<game::MonsterTruckController>(s, gc, "MonsterTrucks", seat, pose, kTruckSize);
  auto& o = truck->gameObject();
  auto* model = s.create("SR_Veh_MonsterTruck", &o);
  buildCarBody(s, *model, seat, kTruckBody, "MonsterTrucksWheelParticle", kWheelNames.data());
  // The shadow's holder sits where the model has it; its disc lies on the ground.
  auto* shadow = s.create("shadow_", &o);
  shadow->transform().setLocalPosition(game::MonsterTruckController::kShadowPosition);
  pg::createPrimitive(s, pg::PrimitiveType::Disc, "shadowDisc", shadow,
                      {.position = {0, -1.53f, 0}, .scale = {2.6f, 1, 3.6f}, .color = pg::Color(0, 0, 0, 0.35f),
                       .shading = pg::Shading::Transparent});
  if (auto* old = truck->shadowIndicatorObj.get()) old->setActive(false);
  gc.MonsterTrucks_C[static_cast<size_t>(seat.index - 1)] = truck;
  return truck;
}

}  // namespace

void buildMonsterTrucksScene(pg::Scene& s) {
  // High and steep, so the whole ring sits between the score boxes and the sticks.
  auto& gc = buildVehicleStage(s, {{0, 62, -33}, {62, 0, 0}});
  const ObjectRefs targets = buildLapTrack(s, 8, kTrackRadius, pg::Color(0.5f, 0.45f, 0.35f),
                                              {.road = pg::Color(0.4f, 0.3f, 0.22f),
                                               .curbA = pg::Color(0.95f, 0.8f, 0.1f),
                                               .curbB = pg::Color(0.12f, 0.12f, 0.12f),
                                               .laneLine = false});
  buildSoundSource(s, "MonsterTrucks_SoundSource");
  // Saws on the outer rim between the gates, off the bots' line.
  for (int i = 0; i < 9; ++i) {
    const float angle = 2 * 3.14159265f * (static_cast<float>(i) + 0.5f) / 9;
    addSawBlade(s, *buildChainsaw(s, nullptr,
                                  {(kTrackRadius + 5) * std::cos(angle), 0.6f, (kTrackRadius + 5) * std::sin(angle)},
                                  {1.2f, 1.2f, 1.2f}));
  }
  for (const auto& seat : game::seats()) {
    auto* truck = buildTruck(s, gc, seat, lapStartAbreast(seat, kTrackRadius));
    truck->checkPoints.assign(8, false);
    truck->checkpointObjList = targets;
  }
  showPointsOnScoreLabels(gc);
}

namespace {

// A wreck of a seat's colour: pushed about by trucks and walls, cut by a chainsaw.
game::derbyCrashedCars* buildWreck(pg::Scene& s, game::GameController& gc, const game::Seat& seat, pg::Vec3 at,
                             pg::GameObject* burst) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, "crashedCars", nullptr,
                                {.position = at + pg::Vec3{0, 0.6f, 0}, .scale = {1.6f, 1.1f, 2.6f},
                                 .eulerAngles = {0, 30.0f * static_cast<float>(seat.index), 0},
                                 .color = pg::lerp(seat.rgb, pg::Color::black(), 0.4f)});
  o->addComponent<pg::BoxCollider>();
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setMass(2);
  rb->setDrag(2);
  rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation);
  auto* wreck = o->addComponent<game::derbyCrashedCars>();
  wreck->thisColorCar = std::string(seat.name);
  wreck->GM = &gc;
  wreck->destroyFX = burst;
  return wreck;
}

}  // namespace

void buildDerbyScene(pg::Scene& s) {
  auto& gc = buildVehicleStage(s, {{0, 34, -32}, {52, 0, 0}});
  buildWall(s, "DerbyFloor", {0, -0.5f, 0}, {2 * kArenaHalf, 1, 2 * kArenaHalf}, pg::Color(0.55f, 0.45f, 0.35f))
      ->setLayer(pg::Layers::nameToLayer("Ground"));
  const pg::Color wall(0.6f, 0.3f, 0.2f);
  buildWall(s, "collider_Left", {-kArenaHalf - 0.5f, 1, 0}, {1, 2, 2 * kArenaHalf + 2}, wall);
  buildWall(s, "collider_Right", {kArenaHalf + 0.5f, 1, 0}, {1, 2, 2 * kArenaHalf + 2}, wall);
  buildWall(s, "collider_Up", {0, 1, kArenaHalf + 0.5f}, {2 * kArenaHalf + 2, 2, 1}, wall);
  buildWall(s, "collider_Down", {0, 1, -kArenaHalf - 0.5f}, {2 * kArenaHalf + 2, 2, 1}, wall);
  buildSphereTrigger(s, "ColSphere", {0, 0, 0}, kArenaHalf * 1.6f);
  buildSoundSource(s, "MonsterTrucks_SoundSource");
  auto* burst = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "wreckBurst", s.find("FigureModels"),
                                    {.scale = {3, 3, 3}, .color = pg::Color(1, 0.6f, 0.1f, 0.6f),
                                     .shading = pg::Shading::Transparent});
  burst->setActive(false);
  // Four wrecks of each colour, spread over the arena and clear of the trucks' corners:
  // a hunt crosses the other colours' wrecks and shoves them about, so games differ.
  // Each colour's set is Blue's turned about the middle by its corner's quarter turns,
  // so no colour's hunt is shorter than another's and play decides who cuts all first.
  constexpr std::array<pg::Vec3, 4> kBlueWrecks{{{10, 0, -10}, {-10, 0, 14}, {14, 0, 14}, {-2, 0, -6}}};
  // Blue's corner to Red's, Red's to Yellow's, Yellow's to Green's: a quarter turn each.
  constexpr std::array<int, 4> kQuarterTurns{0, 1, 3, 2};
  std::array<std::vector<pg::Ref<pg::GameObject>>, 4> sets;
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    for (pg::Vec3 at : kBlueWrecks) {
      for (int t = 0; t < kQuarterTurns[i]; ++t) at = {-at.z, 0, at.x};
      auto* wreck = buildWreck(s, gc, seat, at, burst);
      wreck->transform().setEulerAngles({0, 30.0f - 90.0f * static_cast<float>(kQuarterTurns[i]), 0});
      sets[i].emplace_back(&wreck->gameObject());
    }
  }
  // The trucks start in the corners, facing the middle, a saw on each bumper.
  constexpr std::array<Pose, 4> kCorner{{{{-18, 0, -18}, 45}, {{18, 0, -18}, -45}, {{-18, 0, 18}, 135},
                                         {{18, 0, 18}, -135}}};
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* truck = buildTruck(s, gc, seat, kCorner[i]);
    buildChainsaw(s, &truck->gameObject(), {0, -0.3f, 1.9f}, {1.8f, 0.5f, 0.5f});
    truck->thisCarSet = sets[i];
  }
  showPointsOnScoreLabels(gc);
}

}  // namespace scenes::arena
