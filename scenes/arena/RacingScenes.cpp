// The figure car games on their own scenes: "Racing" (three laps of six gates
// round a ring), "Parking" (a lot with the moving parking spot) and "Taxi" (a
// lot with rescue people and each colour's drop points). The cars "Racing_1"
// … "Racing_4" each carry a driver figure; "Racing_1" holds what the lot
// games share.
#include <array>
#include <string>

#include "arena/RacingController2.h"
#include "outfits/inGameCustomization.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "ragdoll/rescueGuyController.h"
#include "scenes/arena/VehicleStage.h"
#include "scenes/prefabs/UniformTextures.h"

namespace scenes::arena {

namespace {

constexpr float kRaceRadius = 14;
constexpr pg::Vec3 kCarSize{1.4f, 1.2f, 2.2f};
constexpr BodyShape kCarBody{{1.4f, 0.6f, 2.2f}, 0.6f, {0, 0, 0}};
// The lot games' layout is drawn on a 60 m lot and built at kLot of that, so
// the follow camera can keep four cars across it at a readable size.
constexpr float kLot = 0.6f;
constexpr float kLotHalf = 30 * kLot;
constexpr pg::Color kLotGround{0.42f, 0.42f, 0.45f};

game::RacingController2* buildCar(pg::Scene& s, game::GameController& gc, const game::Seat& seat, Pose pose) {
  auto* car = buildVehicle<game::RacingController2>(s, gc, "Racing", seat, pose, kCarSize);
  buildCarBody(s, car->gameObject(), seat, kCarBody, "Racing_WheelParticle");
  gc.Race_C[static_cast<size_t>(seat.index - 1)] = car;
  return car;
}

// The lot: ground, "collider_" walls round it and "ColSphere" over it all.
void buildLot(pg::Scene& s) {
  buildWall(s, "Lot", {0, -0.5f, 0}, {2 * kLotHalf, 1, 2 * kLotHalf}, kLotGround)
      ->setLayer(pg::Layers::nameToLayer("Ground"));
  const pg::Color wall(0.8f, 0.75f, 0.6f);
  for (float side : {-1.0f, 1.0f}) {
    buildWall(s, "collider_", {side * (kLotHalf + 0.5f), 1, 0}, {1, 2, 2 * kLotHalf + 2}, wall);
    buildWall(s, "collider_", {0, 1, side * (kLotHalf + 0.5f)}, {2 * kLotHalf + 2, 2, 1}, wall);
  }
  buildSphereTrigger(s, "ColSphere", {0, 0, 0}, kLotHalf * 1.6f);
}

// Cars side by side at the lot's near end, facing in.
Pose lotStart(const game::Seat& seat) {
  return {{-7.5f + 5.0f * static_cast<float>(seat.index - 1), 0, -kLotHalf + 4}, 0};
}

// A parked car that a figure car shoves: heavy, so it hardly moves.
void buildParkedCar(pg::Scene& s, pg::Vec3 at, float yaw) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, "CarCollider_", nullptr,
                                {.position = at + pg::Vec3{0, 0.6f, 0}, .scale = {1.6f, 1.2f, 2.6f},
                                 .eulerAngles = {0, yaw, 0}, .color = pg::Color(0.7f, 0.7f, 0.75f)});
  o->addComponent<pg::BoxCollider>();
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setMass(6);
  rb->setDrag(4);
  rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation);
}

}  // namespace

void buildRacingScene(pg::Scene& s) {
  // High and steep, so the whole ring sits between the score boxes and the sticks.
  auto& gc = buildVehicleStage(s, {{0, 56, -30}, {62, 0, 0}});
  const ObjectRefs targets = buildLapTrack(s, 6, kRaceRadius, pg::Color(0.35f, 0.6f, 0.3f));
  buildSoundSource(s, "Racing_SoundSource");
  for (const auto& seat : game::seats()) {
    auto* car = buildCar(s, gc, seat, lapStart(seat, kRaceRadius));
    car->checkPoints.assign(6, false);
    car->checkpointObjList = targets;
  }
  showPointsOnScoreLabels(gc);
}

void buildParkingScene(pg::Scene& s) {
  auto& gc = buildVehicleStage(s, {{0, 38, -38}, {50, 0, 0}});
  buildLot(s);
  buildSoundSource(s, "Racing_SoundSource");
  // Thirteen places the spot can move to, on a grid over the lot.
  game::RacingController2::ObjectList places;
  for (int i = 0; i < 13; ++i) {
    auto* place = s.create("parkPlace_" + std::to_string(i));
    place->transform().setPosition(
        pg::Vec3{-18.0f + 9.0f * static_cast<float>(i % 5), 0, -14.0f + 12.0f * static_cast<float>(i / 5)} * kLot);
    places.emplace_back(place);
  }
  // The spot: twelve small triggers round its middle, so a car is inside all of them only when it stands on it.
  auto* spot = s.create("parkHere");
  spot->transform().setPosition(places[6]->transform().position());
  for (int i = 0; i < 12; ++i) {
    const float x = -0.3f + 0.2f * static_cast<float>(i % 4), z = -0.3f + 0.3f * static_cast<float>(i / 4);
    auto* t = buildBoxTrigger(s, ("parkedTrigger" + std::to_string(i + 1)).c_str(), {}, {0.4f, 4, 0.4f});
    t->transform().setParent(&spot->transform(), false);
    t->transform().setLocalPosition({x, 0.8f, z});
  }
  auto* green = pg::createPrimitive(s, pg::PrimitiveType::Disc, "ParkHereGreen", spot,
                                    {.position = {0, 0.03f, 0}, .scale = {3.5f, 1, 4.5f},
                                     .color = pg::Color(0.2f, 0.85f, 0.3f), .shading = pg::Shading::Unlit});
  auto* white = pg::createPrimitive(s, pg::PrimitiveType::Disc, "ParkHereWhite", spot,
                                    {.position = {0, 0.04f, 0}, .scale = {3.5f, 1, 4.5f}, .color = pg::Color::white(),
                                     .shading = pg::Shading::Unlit});
  white->setActive(false);
  auto* sign = pg::createPrimitive(s, pg::PrimitiveType::Box, "parkHereSign", spot,
                                   {.position = {0, 3.2f, 2.6f}, .scale = {1.6f, 1.6f, 0.1f},
                                    .color = pg::Color(1, 0.92156863f, 0.015686275f)});
  for (float x : {-24.0f, 0.0f, 24.0f}) buildParkedCar(s, pg::Vec3{x, 0, 24} * kLot, 90);
  for (float z : {-10.0f, 8.0f}) buildParkedCar(s, pg::Vec3{26, 0, z} * kLot, 0);
  for (const auto& seat : game::seats()) {
    auto* car = buildCar(s, gc, seat, lotStart(seat));
    car->parkHereObj = spot;
    car->parkHereObjs = {pg::Ref<pg::GameObject>(sign)};
    if (seat.index != 1) continue;
    car->possibleParkDestinations = places;
    car->ParkHereChildWhite = white;
    car->ParkHereChildGreen = green;
  }
  showPointsOnScoreLabels(gc);
}

namespace {

constexpr int kRescuePeople = 8;

std::shared_ptr<pg::AnimatorController> rescueAnimator() {
  static auto c = [] {
    auto ctl = std::make_shared<pg::AnimatorController>();
    ctl->addBool("Jump_b").addFloat("Speed_f").addState({.name = "Wait"});
    return ctl;
  }();
  return c;
}

pg::GameObject* buildRescuePerson(pg::Scene& s, pg::Vec3 at) {
  auto* person = s.create("rescueGuy");
  person->tag = "RescueGuys_";
  person->transform().setPosition(at + pg::Vec3{0, 1, 0});
  auto* box = person->addComponent<pg::BoxCollider>();
  box->size = {1.5f, 2, 1.5f};
  box->isTrigger = true;
  person->addComponent<pg::Animator>()->controller = rescueAnimator();
  person->addComponent<game::rescueGuyController>();
  auto* figure = s.create("SC_Character_WeightLifter", person);
  figure->addComponent<pg::SkinnedMeshRenderer>(pg::Mesh::primitive(pg::PrimitiveType::Capsule),
                                                pg::makeMaterial(pg::Color::white()));
  figure->transform().setLocalScale({0.9f, 0.8f, 0.9f});
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Head", figure,
                      {.position = {0, 1.4f, 0}, .scale = {0.8f, 0.9f, 0.8f}, .color = pg::Color(1, 0.85f, 0.7f)});
  return person;
}

// One colour's drop point: a pad of its colour with the trigger "boatTrigger_<Colour>", off until used.
pg::GameObject* buildDropPoint(pg::Scene& s, const game::Seat& seat, int i, pg::Vec3 at) {
  auto* point = s.create("dropPoint_" + std::string(seat.name) + "_" + std::to_string(i));
  point->transform().setPosition(at);
  pg::createPrimitive(s, pg::PrimitiveType::Disc, "pad", point,
                      {.position = {0, 0.03f, 0}, .scale = {4 * kLot, 1, 4 * kLot}, .color = seat.rgb,
                       .shading = pg::Shading::Unlit});
  auto* t = buildBoxTrigger(s, ("boatTrigger_" + std::string(seat.name)).c_str(), {}, {3 * kLot, 3, 3 * kLot});
  t->transform().setParent(&point->transform(), false);
  t->transform().setLocalPosition({0, 1.5f, 0});
  point->setActive(false);
  return point;
}

}  // namespace

void buildTaxiScene(pg::Scene& s) {
  auto& gc = buildVehicleStage(s, {{0, 38, -38}, {50, 0, 0}});
  auto* outfits = s.find("_Scene")->addComponent<game::inGameCustomization>();
  assignUniformTextures(*outfits);
  gc.IGCustomization = outfits;
  buildLot(s);
  buildSoundSource(s, "Racing_SoundSource");
  std::array<pg::GameObject*, kRescuePeople> people{};
  for (int i = 0; i < kRescuePeople; ++i)
    people[static_cast<size_t>(i)] =
        buildRescuePerson(s, pg::Vec3{-21.0f + 6.0f * static_cast<float>(i), 0, i % 2 == 0 ? -4.0f : 6.0f} * kLot);
  // Each colour's eight drop points along one side of the lot.
  constexpr std::array<pg::Vec3, 4> kSideStart{{{-24, 0, 14}, {-24, 0, 22}, {24, 0, -18}, {24, 0, -10}}};
  std::array<game::RacingController2::ObjectList, 4> drops;
  for (const auto& seat : game::seats()) {
    const size_t c = static_cast<size_t>(seat.index - 1);
    for (int i = 0; i < 8; ++i) {
      const float dx = (seat.index <= 2 ? 6.5f : -6.5f) * static_cast<float>(i % 4) * 1.0f;
      const float dz = static_cast<float>(i / 4) * 4.0f;
      drops[c].emplace_back(buildDropPoint(s, seat, i, (kSideStart[c] + pg::Vec3{dx, 0, dz}) * kLot));
    }
  }
  for (const auto& seat : game::seats()) {
    auto* car = buildCar(s, gc, seat, lotStart(seat));
    auto& o = car->gameObject();
    auto* loaded = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "loadedSign", &o,
                                       {.position = {0, 0.9f, -0.6f}, .scale = {0.5f, 0.5f, 0.5f},
                                        .color = pg::Color(1, 0.85f, 0.7f)});
    loaded->setActive(false);
    car->loadedObj = loaded;
    car->emptyObj = pg::createPrimitive(s, pg::PrimitiveType::Box, "taxiSign", &o,
                                        {.position = {0, 0.75f, -0.6f}, .scale = {0.7f, 0.3f, 0.3f},
                                         .color = pg::Color(1, 0.85f, 0.1f)});
    auto* arrow = pg::createPrimitive(s, pg::PrimitiveType::Box, "dropOffArrow", &o,
                                      {.position = {0, 4, 0}, .scale = {0.12f, 0.12f, 0.4f}, .color = seat.rgb,
                                       .shading = pg::Shading::Unlit});
    arrow->setActive(false);
    car->dropOffIndicator = arrow;
    car->firstRescueGuyForTaxiAI = people[0];
    if (seat.index != 1) continue;
    car->BlueDropPoints = drops[0];
    car->RedDropPoints = drops[1];
    car->GreenDropPoints = drops[2];
    car->YellowDropPoints = drops[3];
  }
  showPointsOnScoreLabels(gc);
}

}  // namespace scenes::arena
