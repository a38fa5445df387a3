/*
 * Builds car scenery in a scene and hands it to the components that move it. Both lane spawners
 * get inactive car templates to copy and a list of spawn points whose order matters, because a
 * lane finds its point by index. The background pair are finished vehicles that one component
 * drives directly. The fields must be filled before the component's start() takes effect, since
 * the lane count and the first sound pass read them there.
 */
#include "traffic/TrafficScenery.h"

#include <array>
#include <string>

#include "match/EngineRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitives.h"
#include "traffic/carRoam.h"
#include "traffic/carRoamGiftPack.h"
#include "traffic/carRoamStreet.h"

namespace game::traffic {

namespace {

struct CarLook {
  const char* name;
  pg::Vec3 size;
  pg::Color color;
};

// Each size is used directly as the box scale: width, height, length. A spawner draws evenly from
// the templates, so a fourth row here would bring each kind from one car in three to one in four.
constexpr std::array<CarLook, 3> kCars{{{"Sedan", {2.0f, 1.3f, 4.2f}, pg::Color(0.80f, 0.15f, 0.15f)},
                                        {"Taxi", {2.0f, 1.4f, 4.0f}, pg::Color(0.95f, 0.80f, 0.10f)},
                                        {"Van", {2.2f, 2.0f, 4.8f}, pg::Color(0.20f, 0.35f, 0.80f)}}};

pg::AudioSource* quietSource(pg::GameObject& o) {
  auto* source = o.addComponent<pg::AudioSource>();
  source->playOnAwake = false;
  return source;
}

}  // namespace

// The position far below ground is only a parking place: sendCar gives each copy its own position
// and yaw. The templates themselves stay inactive, and only the copies are switched on.
std::vector<pg::GameObject*> buildCarTemplates(pg::Scene& s, const char* prefix) {
  std::vector<pg::GameObject*> templates;
  for (const CarLook& look : kCars) {
    auto* car = pg::createPrimitive(s, pg::PrimitiveType::Box, std::string(prefix) + look.name, nullptr,
                                    {.position = {0, -60, 0}, .scale = look.size, .color = look.color});
    car->setLayer(layers::Hazard);
    car->addComponent<pg::BoxCollider>();
    // Windows on the front half, so a car's direction shows; a visual without a collider.
    pg::createPrimitive(s, pg::PrimitiveType::Box, "carWindows", car,
                        {.position = {0, 0.4f, 0.15f}, .scale = {1.02f, 0.3f, 0.4f},
                         .color = pg::Color(0.15f, 0.2f, 0.25f)});
    car->setActive(false);
    templates.push_back(car);
  }
  return templates;
}

// Lane rows in carRoamGiftPack hold indexes 0 to 6 into carSpawnPoints, so the points must be
// pushed in exactly this order; a swap would send cars from the wrong end of the road.
carRoamGiftPack* placeGiftPackTraffic(pg::Scene& s, pg::Vec3 origin) {
  auto* holder = s.create("GiftPackTraffic");
  holder->transform().setPosition(origin);
  auto* spawner = holder->addComponent<carRoamGiftPack>();
  spawner->s1 = quietSource(*holder);
  for (auto* tpl : buildCarTemplates(s, "giftPackCar_")) spawner->cars_Lane.push_back(tpl);
  // Odd lanes leave from the near end toward +z, even ones from the far end.
  for (int lane = 0; lane < 6; ++lane) {
    auto* point = s.create("giftPackSpawnPoint_" + std::to_string(lane + 1), holder);
    // The loop counts from 0, so an even index is an odd lane. Index 0 is lane 1: it starts at z
    // -137.5, and its run of 275 ends at +137.5, level with lane 2's start.
    const float z = lane % 2 == 0 ? -137.5f : 137.5f;
    point->transform().setPosition(origin + pg::Vec3(-7.5f + 3.0f * static_cast<float>(lane), 0.7f, z));
    spawner->carSpawnPoints.push_back(point);
  }
  // Seventh in the list, index 6, which the rows of lanes 7 and 8 both name.
  auto* cross = s.create("giftPackSpawnPoint_7", holder);
  cross->transform().setPosition(origin + pg::Vec3(0, 0.7f, 30));
  spawner->carSpawnPoints.push_back(cross);
  return spawner;
}

// Only centre.z is read: x comes from laneX as a world value and the height from carHeight. The
// run length is fixed at 200 in carRoamStreet, so cars stop level with the opposite spawn points
// only when spawnZ is 100. With centre.z 10 and spawnZ 100, lane 1 goes from z -90 to 110, where
// lane 2 starts.
carRoamStreet* placeStreetTraffic(pg::Scene& s, pg::Vec3 centre, const std::array<float, 6>& laneX, float spawnZ,
                                  float carHeight) {
  auto* holder = s.create("StreetTraffic");
  auto* source = quietSource(*holder);
  auto* traffic = holder->addComponent<carRoamStreet>();
  traffic->spawnerType = 0;
  traffic->s1 = source;
  for (auto* tpl : buildCarTemplates(s, "streetCar_")) traffic->cars_Lane.push_back(tpl);
  for (int lane = 1; lane <= 6; ++lane) {
    auto* point = s.create("carSpawnPoint_" + std::to_string(lane), holder);
    const float z = lane % 2 == 1 ? -spawnZ : spawnZ;
    point->transform().setPosition({laneX[static_cast<size_t>(lane - 1)], carHeight, centre.z + z});
    traffic->carSpawnPoints.push_back(point);
  }
  return traffic;
}

// The heights of both arguments are ignored: vehicles stand at y 0, and carRoam also drives them
// to y 0.
carRoam* placeBackgroundCars(pg::Scene& s, pg::Vec3 right, pg::Vec3 left) {
  auto* holder = s.create("BackgroundCars");
  auto* roam = holder->addComponent<carRoam>();
  struct Vehicle {
    const char* name;
    pg::Vec3 at;
    float yaw;
    pg::Color color;
  };
  // Each faces its first run: vehicle 1 toward -z, vehicle 2 toward +z.
  const std::array<Vehicle, 2> vehicles{{{"car_Right", right, 180, pg::Color(0.3f, 0.65f, 0.3f)},
                                         {"car_Left", left, 0, pg::Color(0.85f, 0.45f, 0.15f)}}};
  std::array<pg::GameObject*, 2> cars{}, lights{};
  std::array<pg::AudioSource*, 2> sources{};
  for (size_t i = 0; i < vehicles.size(); ++i) {
    auto* car = s.create(vehicles[i].name);
    car->transform().setPosition({vehicles[i].at.x, 0, vehicles[i].at.z});
    // The first run starts without a turn, so this yaw must agree with carRoam's direction flags,
    // which begin true.
    car->transform().setEulerAngles({0, vehicles[i].yaw, 0});
    // The body hangs on an empty root, which keeps the pivot on the ground: centre 0.9 less half
    // of 1.6 leaves the underside at 0.1.
    pg::createPrimitive(s, pg::PrimitiveType::Box, "carBody", car,
                        {.position = {0, 0.9f, 0}, .scale = {2.2f, 1.6f, 5}, .color = vehicles[i].color});
    lights[i] = pg::createPrimitive(s, pg::PrimitiveType::Box, "carLight", car,
                                    {.position = {0, 1.9f, 1.2f}, .scale = {0.6f, 0.25f, 0.4f},
                                     .color = pg::Color(1, 0.85f, 0.2f), .shading = pg::Shading::Unlit});
    // Dark until the horn routine lights it for a moment.
    lights[i]->setActive(false);
    sources[i] = quietSource(*car);
    cars[i] = car;
  }
  // Index 0 has to become vehicle 1, whose row in carRoam runs toward -z first.
  roam->arac1 = cars[0];
  roam->arac2 = cars[1];
  roam->carLight_1 = lights[0];
  roam->carLight_2 = lights[1];
  roam->s1 = sources[0];
  roam->s2 = sources[1];
  return roam;
}

}  // namespace game::traffic
