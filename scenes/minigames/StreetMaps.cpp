/*
 * Lays out a street along z with road, pavements and walls, fills it with traffic, and puts the
 * exit bus on the west pavement with lamps on its side. All parts are placed from one centre, and
 * the seat starts and bot targets read the same z table, so each bot's way to the bus is a
 * straight line along x. buildStreetMap makes the bus before the lamps, which become its children.
 * The players must already be in the scene by then, since a bot that is not found gets no target.
 */
#include "scenes/minigames/StreetMaps.h"

#include <array>
#include <string>

#include "match/EngineRegistration.h"
#include "match/Seat.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Primitives.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/ObstacleKit.h"
#include "traffic/TrafficScenery.h"
#include "traffic/carRoamStreet.h"

namespace scenes {

namespace {

// The road spans x -9..9 (six lanes of 3), the pavements reach the walls at 15.
constexpr float kRoadHalf = 9, kStreetHalf = 15, kStreetLength = 310;
// Read with seat.index - 1, so seat indexes must run from 1 to 4.
constexpr std::array<float, 4> kSeatZ{3.6f, 1.2f, -1.2f, -3.6f};
constexpr pg::Vec3 kBusAt{-13.2f, 1.6f, 0};
// Cars leave 50 units before the crossing, so the first ones reach it as the
// countdown ends, and drive 200.
constexpr float kSpawnZ = 50, kCarHeight = 0.7f;

// Passing false for solid makes the slab visual only: nothing collides with it.
pg::GameObject* slab(pg::Scene& s, const char* name, pg::Vec3 at, pg::Vec3 scale, pg::Color color, bool solid = true) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, name, nullptr, {.position = at, .scale = scale, .color = color});
  if (solid) o->addComponent<pg::BoxCollider>();
  return o;
}

void buildStreet(pg::Scene& s, pg::Vec3 c) {
  const int ground = pg::Layers::nameToLayer("Ground");
  // The pavement is 15 - 9 = 6 wide and centred at x 12. Its top lies at 0.05 and the road's at
  // 0.02, a kerb of only 0.03.
  const float paveWidth = kStreetHalf - kRoadHalf, paveX = kRoadHalf + paveWidth / 2;
  slab(s, "streetRoad", c + pg::Vec3(0, -0.48f, 0), {2 * kRoadHalf, 1, kStreetLength}, pg::Color(0.25f, 0.26f, 0.28f))
      ->setLayer(ground);
  slab(s, "pavement_East", c + pg::Vec3(paveX, -0.45f, 0), {paveWidth, 1, kStreetLength}, pg::Color(0.62f, 0.62f, 0.6f))
      ->setLayer(ground);
  slab(s, "pavement_West", c + pg::Vec3(-paveX, -0.45f, 0), {paveWidth, 1, kStreetLength}, pg::Color(0.62f, 0.62f, 0.6f))
      ->setLayer(ground);
  for (float x : {kStreetHalf + 0.25f, -kStreetHalf - 0.25f})
    slab(s, x > 0 ? "streetWall_East" : "streetWall_West", c + pg::Vec3(x, 1, 0), {0.5f, 2, kStreetLength},
         pg::Color(0.40f, 0.43f, 0.50f));
  // Five dividers separate six lanes, at x -6, -3, 0, 3 and 6. The marks have no collider, so
  // their 0.02 rise above the road cannot trip a ragdoll or a car.
  for (int divider = 1; divider < 6; ++divider)
    slab(s, "laneMark", c + pg::Vec3(-kRoadHalf + 3.0f * static_cast<float>(divider), 0.03f, 0),
         {0.12f, 0.02f, kStreetLength}, pg::Color(0.9f, 0.9f, 0.85f), false);
  // Where the background vehicles drive, beyond the walls.
  for (float x : {24.0f, -24.0f})
    slab(s, "streetBackground", c + pg::Vec3(x, -0.5f, 0), {16, 1, kStreetLength}, pg::Color(0.3f, 0.31f, 0.33f), false);
}

void buildTraffic(pg::Scene& s, pg::Vec3 c) {
  std::array<float, 6> laneX{};
  // Lane centres lie midway between the marks: -7.5, -4.5, -1.5, 1.5, 4.5 and 7.5 from the centre.
  // A change to the lane width of 3 has to be made here and in buildStreet's marks alike.
  for (size_t lane = 0; lane < laneX.size(); ++lane) laneX[lane] = c.x - kRoadHalf + 1.5f + 3.0f * static_cast<float>(lane);
  game::traffic::placeStreetTraffic(s, c, laneX, kSpawnZ, c.y + kCarHeight);
}

// Four lamps on the bus's corners, blinked by the traffic.
void buildFlashers(pg::Scene& s, pg::GameObject& bus) {
  auto* flashers = s.create("4Flashers", &bus);
  // The lamps inherit the bus's scale, so theirs is divided by it to remain cubes of 0.3. On an
  // axis scaled by 3, for instance, 0.3 / 3 = 0.1 locally. No axis of the bus may have scale 0.
  const pg::Vec3 busScale = bus.transform().localScale();
  for (float z : {-0.47f, 0.47f})
    for (float y : {-0.3f, 0.3f})
      pg::createPrimitive(s, pg::PrimitiveType::Box, "flasher", flashers,
                          {.position = {0.52f, y, z},
                           .scale = {0.3f / busScale.x, 0.3f / busScale.y, 0.3f / busScale.z},
                           .color = pg::Color(1, 0.55f, 0.05f),
                           .shading = pg::Shading::Unlit});
}

// Each bot runs straight across the road to its own point inside the bus's side.
void aimBotsAtTheBus(pg::Scene& s, pg::Vec3 c) {
  for (const auto& seat : game::seats()) {
    if (seat.color == game::SeatColor::Blue) continue;
    auto* o = s.findIncludingInactive(seat.playerObjectName());
    auto* apr = o ? o->getComponent<game::APRController>() : nullptr;
    if (!apr) continue;
    auto* target = s.create(std::string(seat.name) + "BusTarget");
    // The x is -13.2 + 0.6 = -12.6, a little to the road side of the bus's middle, and the z
    // equals the seat's own start.
    target->transform().setPosition(c + pg::Vec3(kBusAt.x + 0.6f, 1.2f, kSeatZ[seat.index - 1]));
    apr->thisPlayer_nextTarget = target;
  }
}

}  // namespace

// An offset from the street's centre, which is not added here: x 12 is the middle of the east
// pavement.
pg::Vec3 streetSeatStart(const game::Seat& seat) { return {kRoadHalf + 3, 0, kSeatZ[seat.index - 1]}; }

void buildStreetMap(pg::Scene& s, pg::Vec3 centre, game::GameController& gc) {
  buildStreet(s, centre);
  buildTraffic(s, centre);
  pg::GameObject* bus = buildStreetExitBus(s, centre + kBusAt, gc);
  buildFlashers(s, *bus);
  aimBotsAtTheBus(s, centre);
  // The x of 24 and -24 match the middles of the background strips laid by buildStreet.
  game::traffic::placeBackgroundCars(s, centre + pg::Vec3(24, 0, 65), centre + pg::Vec3(-24, 0, -65));
}

}  // namespace scenes
