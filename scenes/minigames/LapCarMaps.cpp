/*
 * Builds the maps raced in laps: the track, its checkpoint and finish gates, and a vehicle on
 * every seat's ragdoll. buildLapCarMap picks the map's look and loop, lays the road, sets the
 * gates along it and hands the same checkpoint list to each car. The ragdolls have to exist by
 * then, since a car hangs on its rider's root and a seat without one is skipped. lapCarGrid and
 * lapCarSeatStart work apart from the building: they give the starting places, using the same loop
 * and road width, so map and centre must match those the map was built with.
 */
#include "scenes/minigames/LapCarMaps.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "minigames/RacingController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Transition.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/RagdollBody.h"
#include "scenes/minigames/RiderGunMaps.h"

namespace scenes {

namespace {

namespace m = game::maps;

// Spaces the gates as well as counting them: checkPointAt puts gate 1 at 1.6 / 7.2 = 0.22 of the
// lap and gate 6 at 6.6 / 7.2 = 0.92, with equal steps of 0.14 between.
constexpr int kCheckPointCount = 6;

struct LapMapLook {
  TrackLook track;
  // The vehicle the riders sit in.
  enum class Vehicle { Car, Bike, Truck } vehicle;
};

// Any map name other than the two tested gets the Racing look. Fields a look leaves out keep
// TrackLook's defaults. The looks are static, so the returned reference stays valid and callers
// may keep it.
const LapMapLook& lookOf(std::string_view map) {
  static const LapMapLook racing{.track = {.width = 4.2f}, .vehicle = LapMapLook::Vehicle::Car};
  static const LapMapLook moto{.track = {.width = 3.8f,
                                         .road = pg::Color(0.58f, 0.42f, 0.26f),
                                         .curbA = pg::Color(0.95f, 0.55f, 0.1f),
                                         .curbB = pg::Color(0.95f, 0.95f, 0.95f),
                                         .laneLine = false},
                               .vehicle = LapMapLook::Vehicle::Bike};
  static const LapMapLook trucks{.track = {.width = 5.2f,
                                           .road = pg::Color(0.4f, 0.3f, 0.22f),
                                           .curbA = pg::Color(0.95f, 0.8f, 0.1f),
                                           .curbB = pg::Color(0.12f, 0.12f, 0.12f),
                                           .curbWidth = 0.9f,
                                           .laneLine = false},
                                 .vehicle = LapMapLook::Vehicle::Truck};
  if (map == m::MotoCross) return moto;
  if (map == m::MonsterTrucks) return trucks;
  return racing;
}

// Checkpoint i (from 1) along the lap: spread from clear of the start grid to
// shortly before the finish line.
float checkPointAt(int i) { return (static_cast<float>(i) + 0.6f) / (kCheckPointCount + 1.2f); }

// A gate across the road: the trigger the lap cars meet and two posts that
// show where it stands (the finish also gets its arch).
pg::GameObject* gate(pg::Scene& s, const std::string& name, const TrackPlace& place, float roadWidth,
                     pg::Color colour) {
  // The gate's origin is raised to the height of the rider's root, because the car's trigger hangs
  // from that root and has to pass through the gate's box. Children that belong at a height above
  // the road subtract rootY again.
  const float rootY = ragdollBody().parts[game::apr::Root].center.y;
  auto* o = s.create(name);
  o->transform().setPosition(place.at + pg::Vec3(0, rootY, 0));
  o->transform().setEulerAngles({0, place.yaw(), 0});
  auto* box = o->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  // One unit wider than the road on either side, so that a car running along the kerb still meets
  // it.
  box->size = {roadWidth + 2, 3, 2.5f};
  // Just outside the trigger: on a road 4.2 wide the box ends at 3.1 and the posts stand at 3.2.
  const float postX = roadWidth * 0.5f + 1.1f;
  for (float x : {-postX, postX})
    pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "GatePost", o,
                        {.position = {x, 1.2f - rootY, 0}, .scale = {0.25f, 1.2f, 0.25f}, .color = colour});
  return o;
}

void finishArch(pg::Scene& s, pg::GameObject* finish, float roadWidth) {
  const float rootY = ragdollBody().parts[game::apr::Root].center.y;
  // Placed in the gate's own space, so rootY comes off to hang it 2.5 above the road. Its width of
  // road + 2.4 reaches 0.1 past the centre of each post.
  pg::createPrimitive(s, pg::PrimitiveType::Box, "FinishBanner", finish,
                      {.position = {0, 2.5f - rootY, 0}, .scale = {roadWidth + 2.4f, 0.5f, 0.15f},
                       .color = pg::Color(0.1f, 0.1f, 0.1f)});
}

// The wreck the rider's chainsaw death shows in place of the car.
pg::GameObject* buildWreck(pg::Scene& s, const game::Seat& seat) {
  // Made without a parent, far below the map and inactive, so it stays out of sight until the
  // car's controller uses it.
  auto* wreck = pg::createPrimitive(s, pg::PrimitiveType::Box, "CarBlown_" + std::string(seat.name), nullptr,
                                    {.position = {0, -100, 0}, .scale = {1.6f, 0.5f, 2.6f},
                                     .color = pg::Color(0.2f, 0.2f, 0.2f)});
  // Odd wheels go to +x and even ones to -x, the first two in front. The turn of 90 about z lays
  // the cylinder on its side, with its axle across the car.
  for (int i = 1; i <= 4; ++i)
    pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "Wheel_" + std::to_string(i), wreck,
                        {.position = {i % 2 ? 0.6f : -0.6f, -0.3f, i <= 2 ? 0.8f : -0.8f}, .scale = {0.4f, 0.1f, 0.4f},
                         .eulerAngles = {0, 0, 90}, .color = pg::Color(0.1f, 0.1f, 0.1f)});
  wreck->setActive(false);
  return wreck;
}

// Where a vehicle's wheels go and how large they are, under "Car_<Colour>".
struct WheelSet {
  // Front is +z. The places named right have negative x and those named left positive x on the
  // four-wheeled vehicles; the back lights follow the same rule.
  pg::Vec3 frontRight, frontLeft, rearRight, rearLeft;
  pg::Vec3 scale;
};

// The body the rider sits on; returns the wheel places. The car object sits
// 0.6 under the rider's root, so the ground is at `floorY`.
WheelSet buildVehicleBody(pg::Scene& s, pg::GameObject* car, LapMapLook::Vehicle kind, pg::Color colour,
                          float floorY) {
  const pg::Color dark(0.12f, 0.12f, 0.14f), light(0.92f, 0.92f, 0.92f);
  switch (kind) {
    case LapMapLook::Vehicle::Bike: {
      // Wheel centre above the ground, half the wheel's 0.8 scale returned below, so the tyre just
      // touches the road. The truck (0.48 for 0.96) and the car (0.25 for 0.5) do the same: change
      // height and scale together. The body parts are placed from wheelY and move with it.
      const float wheelY = floorY + 0.4f;
      pg::createPrimitive(s, pg::PrimitiveType::Box, "BikeFrame", car,
                          {.position = {0, wheelY + 0.25f, 0}, .scale = {0.3f, 0.3f, 1.5f}, .color = colour});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "BikeTank", car,
                          {.position = {0, wheelY + 0.45f, 0.3f}, .scale = {0.45f, 0.25f, 0.6f}, .color = colour});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "BikeSeat", car,
                          {.position = {0, wheelY + 0.42f, -0.35f}, .scale = {0.35f, 0.12f, 0.6f}, .color = dark});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "BikeFork", car,
                          {.position = {0, wheelY + 0.35f, 0.72f}, .scale = {0.12f, 0.8f, 0.12f},
                           .eulerAngles = {-20, 0, 0}, .color = light});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "BikeHandlebar", car,
                          {.position = {0, wheelY + 0.75f, 0.6f}, .scale = {0.95f, 0.08f, 0.08f}, .color = dark});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "BikeNumberPlate", car,
                          {.position = {0, wheelY + 0.55f, 0.85f}, .scale = {0.4f, 0.3f, 0.04f}, .color = light,
                           .shading = pg::Shading::Unlit});
      // Two wheels: each pair of the lap car's wheel slots shares one.
      return {{0, wheelY, 0.78f}, {0, wheelY, 0.78f}, {0, wheelY, -0.78f}, {0, wheelY, -0.78f}, {0.8f, 0.16f, 0.8f}};
    }
    case LapMapLook::Vehicle::Truck: {
      // Big wheels and a cab ahead of the bed the rider stands in.
      const float wheelY = floorY + 0.48f;
      pg::createPrimitive(s, pg::PrimitiveType::Box, "TruckChassis", car,
                          {.position = {0, wheelY + 0.1f, 0}, .scale = {1.2f, 0.25f, 2.4f}, .color = dark});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "TruckBody", car,
                          {.position = {0, wheelY + 0.35f, -0.1f}, .scale = {1.7f, 0.3f, 2.6f}, .color = colour});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "TruckCab", car,
                          {.position = {0, wheelY + 0.7f, 0.85f}, .scale = {1.4f, 0.45f, 0.8f}, .color = colour});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "TruckWindscreen", car,
                          {.position = {0, wheelY + 0.72f, 1.26f}, .scale = {1.2f, 0.3f, 0.03f},
                           .color = pg::Color(0.55f, 0.75f, 0.9f), .shading = pg::Shading::Unlit});
      return {{-0.95f, wheelY, 0.85f}, {0.95f, wheelY, 0.85f}, {-0.95f, wheelY, -0.85f}, {0.95f, wheelY, -0.85f},
              {0.96f, 0.32f, 0.96f}};
    }
    case LapMapLook::Vehicle::Car:
    // Shares the car's branch, so every value of `kind` returns a wheel set.
    default: {
      const float wheelY = floorY + 0.25f;
      pg::createPrimitive(s, pg::PrimitiveType::Box, "CarBody", car,
                          {.position = {0, wheelY + 0.2f, 0}, .scale = {1.4f, 0.4f, 2.5f}, .color = colour});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "CarNose", car,
                          {.position = {0, wheelY + 0.12f, 1.45f}, .scale = {1.0f, 0.2f, 0.5f}, .color = colour});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "CarStripe", car,
                          {.position = {0, wheelY + 0.41f, 0.1f}, .scale = {0.35f, 0.02f, 2.3f}, .color = light,
                           .shading = pg::Shading::Unlit});
      pg::createPrimitive(s, pg::PrimitiveType::Box, "CarSpoiler", car,
                          {.position = {0, wheelY + 0.6f, -1.15f}, .scale = {1.5f, 0.08f, 0.35f}, .color = dark});
      for (float x : {-0.5f, 0.5f})
        pg::createPrimitive(s, pg::PrimitiveType::Box, "CarSpoilerStand", car,
                            {.position = {x, wheelY + 0.48f, -1.15f}, .scale = {0.08f, 0.2f, 0.08f}, .color = dark});
      return {{-0.78f, wheelY, 0.85f}, {0.78f, wheelY, 0.85f}, {-0.78f, wheelY, -0.85f}, {0.78f, wheelY, -0.85f},
              {0.5f, 0.2f, 0.5f}};
    }
  }
}

void buildCar(pg::Scene& s, game::GameController& gc, const game::Seat& seat, LapMapLook::Vehicle kind,
              const std::vector<pg::Ref<pg::GameObject>>& checkPoints) {
  // A seat without a ragdoll or root gets no car, and its APRController is left as it was.
  game::APRController* apr = gc.ragdoll(seat);
  if (!apr || !apr->Root) return;
  constexpr float kUnderRoot = 0.6f;
  // On the root, as a trigger: it moves with the rider and meets the gates
  // and the other cars without pushing the body about.
  auto* car = s.create("Car_" + std::string(seat.name), apr->Root.get());
  car->transform().setLocalPosition({0, -kUnderRoot, 0});
  auto* box = car->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = {1.6f, 1.0f, 2.6f};
  // The ground seen from the car object. The car sits 0.6 under the root, so with a root centre
  // 1.0 above the road, for example, it is at height 0.4 and the ground lies at 0.6 - 1.0 = -0.4.
  const float floorY = kUnderRoot - ragdollBody().parts[game::apr::Root].center.y;
  const WheelSet wheels = buildVehicleBody(s, car, kind, seat.rgb, floorY);
  auto* engine = car->addComponent<pg::AudioSource>();
  // The engine loop starts neither by itself nor audibly: it has to be played and its volume
  // raised from 0.
  engine->playOnAwake = false;
  engine->loop = true;
  engine->volume = 0;
  auto* lap = car->addComponent<game::RacingController>();
  lap->GM = &gc;
  lap->thisPlayerColor = std::string(seat.name);
  lap->st = engine;
  lap->checkPointsObj = checkPoints;
  // One flag per gate, all unset, at the same index as in checkPointsObj: flag 0 belongs to
  // "CheckPoint_1". The two lists must keep the same length.
  lap->checkPoints.assign(checkPoints.size(), false);
  lap->thisCarBlownModelSource_ = buildWreck(s, seat);
  auto wheel = [&](const char* name, pg::Vec3 at) { return buildSpinningWheel(s, car, name, at, wheels.scale, 0.4f); };
  lap->tankWheel_Front_Right = wheel("tankWheel_Front_Right", wheels.frontRight);
  lap->tankWheel_Rear_Right = wheel("tankWheel_Rear_Right", wheels.rearRight);
  // A bike gets two wheel objects for four slots, the left slots pointing at the right ones'
  // wheels. Code that handles all four slots one after another therefore meets each bike wheel
  // twice.
  const bool twoWheels = kind == LapMapLook::Vehicle::Bike;
  lap->tankWheel_Front_Left = twoWheels ? lap->tankWheel_Front_Right : wheel("tankWheel_Front_Left", wheels.frontLeft);
  lap->tankWheel_Rear_Left = twoWheels ? lap->tankWheel_Rear_Right : wheel("tankWheel_Rear_Left", wheels.rearLeft);
  // The lights are placed from the rear wheel, so they follow the vehicle's size: 0.45 behind its
  // centre gives z = -1.3 for the car and -1.23 for the bike.
  const float lightY = wheels.rearRight.y + 0.3f, lightZ = wheels.rearRight.z - 0.45f;
  // At 0.08 from the middle, the bike's two lights, each 0.25 wide, overlap and look like a single
  // lamp.
  const float lightX = twoWheels ? 0.08f : 0.5f;
  lap->backLight_R = pg::createPrimitive(s, pg::PrimitiveType::Box, "backLight_R", car,
                                         {.position = {-lightX, lightY, lightZ}, .scale = {0.25f, 0.15f, 0.05f},
                                          .color = pg::Color(1, 0.1f, 0.1f), .shading = pg::Shading::Unlit});
  lap->backLight_L = pg::createPrimitive(s, pg::PrimitiveType::Box, "backLight_L", car,
                                         {.position = {lightX, lightY, lightZ}, .scale = {0.25f, 0.15f, 0.05f},
                                          .color = pg::Color(1, 0.1f, 0.1f), .shading = pg::Shading::Unlit});
  auto* smoke = s.create("tankWheel_backSmoke_R", car);
  // Behind the lights at the height of the rear wheel's centre, on the side of the right wheels.
  smoke->transform().setLocalPosition({-0.4f, wheels.rearRight.y, lightZ - 0.1f});
  auto* ps = smoke->addComponent<pg::ParticleSystem>();
  ps->startSize = 0.275f;
  ps->startLifetime = 0.6f;
  ps->startSpeed = 0.5f;
  lap->tankWheel_backSmoke_R = smoke;
  // Tells the ragdoll about its car once the car is complete; a seat that returned early above
  // does not get into car mode.
  apr->thisCarPlayerObject = car;
  apr->playerCarMode = true;
}

}  // namespace

// The test to make before using the functions below, because they treat an unknown map as Racing
// instead of refusing it.
bool isLapCarMap(std::string_view map) { return map == m::Racing || map == m::MotoCross || map == m::MonsterTrucks; }

TrackLoop lapCarTrack(std::string_view map, pg::Vec3 centre) {
  if (map == m::MotoCross) {
    // A kidney with a dip in its far side, so the bikes weave.
    std::vector<pg::Vec3> pts;
    constexpr int kPoints = 48;
    for (int k = 0; k < kPoints; ++k) {
      // Starts at a quarter turn, so point 0 is at x = 0, z = +6.2 from the centre. The loop stops
      // one step short of a full turn, so the first point is not repeated.
      const float a = pg::kPi * 0.5f + 2 * pg::kPi * static_cast<float>(k) / kPoints;
      // Squeezes just the side with negative z, as max() gives 0 elsewhere. At the bottom, k = 24,
      // the factor is 0.55 and z is -3.41 instead of -6.2. The sixth power keeps the dip narrow:
      // an eighth of a turn to either side the factor is back to about 0.94 and z is -4.14,
      // further out than the middle.
      const float dip = 1 - 0.45f * std::pow(std::max(0.0f, -std::sin(a)), 6.0f);
      pts.push_back(centre + pg::Vec3(10.5f * std::cos(a), 0, 6.2f * std::sin(a) * dip));
    }
    return TrackLoop(std::move(pts));
  }
  if (map == m::MonsterTrucks) return stadiumLoop(centre, 3, 5.8f);
  return stadiumLoop(centre, 4.5f, 5.3f);
}

// Returns the numbers 1 to 4, each once, so no two seats can be given the same place.
std::array<int, 4> lapCarGrid(std::string_view map, pg::Random& random) {
  // The shuffle for MonsterTrucks swaps from the back and relies on range() leaving out its upper
  // bound: for i = 3 it draws 0 to 3. Drawing 0 there turns 1 2 3 4 into 4 2 3 1 before the next
  // swap.
  std::array<int, 4> places{1, 2, 3, 4};
  // The bots run the same line at the same pace, so a fixed row hands the
  // best lane, and the race, to the same seat in every game.
  if (map == m::MonsterTrucks)
    for (int i = 3; i > 0; --i)
      std::swap(places[static_cast<size_t>(i)], places[static_cast<size_t>(random.range(0, i + 1))]);
  // Racing and MotoCross keep 1 2 3 4 and take nothing from the random source.
  return places;
}

// gridPlace runs from 1 to 4, as lapCarGrid hands it out. The loop is computed afresh on each
// call, so this needs no built map.
TrackPlace lapCarSeatStart(std::string_view map, pg::Vec3 centre, int gridPlace) {
  const TrackLoop loop = lapCarTrack(map, centre);
  const float width = lookOf(map).track.width;
  // Just past the finish line: the first gate ahead of every seat is checkpoint
  // 1, and the start does not cross the line. The single-lap MonsterTrucks race
  // starts in one row, as a front row would decide it; the others two by two.
  if (map == m::MonsterTrucks) {
    // at() takes a share of the lap, so the distance of 4.6 past the line is divided by the loop's
    // length.
    TrackPlace place = loop.at(4.6f / loop.length());
    // Places 1 to 4 stand at -0.375, -0.125, 0.125 and 0.375 of the width: on the 5.2 wide road
    // that is -1.95, -0.65, 0.65 and 1.95 from the middle line.
    place.at = place.side((-0.375f + 0.25f * static_cast<float>(gridPlace - 1)) * width);
    return place;
  }
  // Places 1 and 2 are the front row, 3 and 4 the back row. The 2.8 between the rows leaves 0.2
  // between car boxes 2.6 long. From the back row a box reaches back to about 3.2 - 1.3 = 1.9 past
  // the line, clear of the finish trigger, which ends at 1.25.
  const float past = (gridPlace <= 2 ? 6.0f : 3.2f) / loop.length();
  TrackPlace place = loop.at(past);
  // Odd places go to the negative side and even ones to the positive, 0.92 from the middle on a
  // road 4.2 wide.
  place.at = place.side((gridPlace % 2 == 1 ? -0.22f : 0.22f) * width);
  return place;
}

void buildLapCarMap(pg::Scene& s, std::string_view map, game::GameController& gc, pg::Vec3 centre) {
  const LapMapLook& look = lookOf(map);
  const TrackLoop loop = lapCarTrack(map, centre);
  buildTrack(s, "Track", loop, look.track);
  // Filled in driving order, and complete before the first car is built, as each car sizes its
  // flags by it.
  std::vector<pg::Ref<pg::GameObject>> checkPoints;
  for (int i = 1; i <= kCheckPointCount; ++i)
    checkPoints.emplace_back(gate(s, "CheckPoint_" + std::to_string(i),
                                  loop.at(checkPointAt(i)), look.track.width,
                                  pg::Color(0.95f, 0.8f, 0.15f)));
  // Kept out of the checkpoint list, so the cars' flags cover the six gates and not the finish.
  auto* finish = gate(s, "FinishLine", loop.at(0), look.track.width, pg::Color(0.95f, 0.95f, 0.95f));
  finishArch(s, finish, look.track.width);
  for (const auto& seat : game::seats()) buildCar(s, gc, seat, look.vehicle, checkPoints);
}

}  // namespace scenes
