#include "scenes/minigames/MultiSeatMapKit.h"

#include <string>
#include <utility>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitives.h"
#include "ragdoll/APRController.h"
#include "ragdoll/MiniGameController.h"
#include "ragdoll/ObjectOutOfBound.h"
#include "ragdoll/PlayerOutOfBounds.h"
#include "ragdoll/WaypointController.h"
#include "ragdoll/WaypointFollower.h"
#include "ragdoll/WaypointNode.h"
#include "ragdoll/WaypointNodeList.h"
#include "ragdoll/cameraHandler.h"
#include "scenes/prefabs/ObstacleKit.h"
#include "scenes/prefabs/RagdollBody.h"
#include "scenes/minigames/ChickenMaps.h"
#include "scenes/minigames/LapCarMaps.h"
#include "scenes/minigames/PushCarsMap.h"
#include "scenes/minigames/RiderGunMaps.h"
#include "scenes/minigames/SoccerMaps.h"
#include "scenes/minigames/StreetMaps.h"

namespace scenes {

namespace {

namespace m = game::maps;

// The RunAway bots' targets are drawn in x -54..-24, z 80..100; the arena is
// laid round that box so all of it is floor.
constexpr pg::Vec3 kRunAwayCentre{-39, 0, 90};

game::APRController* ragdollIn(pg::Scene& s, const game::Seat& seat) {
  auto* o = s.findIncludingInactive(seat.playerObjectName());
  return o ? o->getComponent<game::APRController>() : nullptr;
}


// The volume under the arena, and each seat's reset point where it starts.
game::PlayerOutOfBounds* buildOutOfBounds(pg::Scene& s, pg::Vec3 centre) {
  auto* o = s.create("OutOffBounds");
  o->transform().setPosition(centre + pg::Vec3(0, -14, 0));
  o->addComponent<pg::BoxCollider>()->isTrigger = true;
  o->getComponent<pg::BoxCollider>()->size = {300, 4, 300};
  auto* oob = o->addComponent<game::PlayerOutOfBounds>();
  pg::Ref<pg::GameObject>* player[] = {&oob->APR_Player_Blue, &oob->APR_Player_Red, &oob->APR_Player_Green,
                                       &oob->APR_Player_Yellow};
  pg::Ref<pg::GameObject>* root[] = {&oob->APR_Root_Blue, &oob->APR_Root_Red, &oob->APR_Root_Green,
                                     &oob->APR_Root_Yellow};
  for (const auto& seat : game::seats()) {
    game::APRController* apr = ragdollIn(s, seat);
    auto* point = s.create("ResetPoint" + std::string(seat.name));
    if (!apr) continue;
    point->transform().setPosition(apr->transform().position() + pg::Vec3(0, 0.3f, 0));
    *player[seat.index - 1] = &apr->gameObject();
    *root[seat.index - 1] = apr->Root;
  }
  return oob;
}

// The volume under the arena for its loose props (a thrown chicken or cash
// bag, a kicked ball over the wall): each comes back at the point given.
void buildPropOutOfBounds(pg::Scene& s, pg::Vec3 centre, pg::Vec3 resetAt) {
  auto* o = s.create("ObjectOutOfBound");
  o->transform().setPosition(centre + pg::Vec3(0, -14, 0));
  auto* volume = o->addComponent<pg::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {300, 4, 300};
  auto* point = s.create("ObjectResetPoint");
  point->transform().setPosition(resetAt);
  o->addComponent<game::ObjectOutOfBound>()->objResetPoint = point;
}

// The Soccer map frames its pitch from above; the goals count through the goal block.
void buildSoccerKit(pg::Scene& s) {
  s.create("MiniGameController")->addComponent<game::MiniGameController>();
  auto* camObject = s.find("Main Camera");
  if (!camObject) return;
  camObject->transform().setPosition(game::cameraHandler::kOverviewPosition);
  camObject->transform().setEulerAngles({62, 180, 0});
  if (auto* cam = camObject->getComponent<pg::Camera>()) cam->fieldOfView = game::cameraHandler::kOverviewFov;
  auto* handler = camObject->addComponent<game::cameraHandler>();
  handler->targetBall = s.find("soccerBall_");
  if (auto* blue = ragdollIn(s, game::seat(game::SeatColor::Blue))) handler->_Blue = &blue->gameObject();
  if (auto* red = ragdollIn(s, game::seat(game::SeatColor::Red))) handler->_Red = &red->gameObject();
}

// Each RunAway bot runs to a marker of its own that its driver moves about.
void buildRunAwayTargets(pg::Scene& s) {
  for (const auto& seat : game::seats()) {
    if (seat.color == game::SeatColor::Blue) continue;
    game::APRController* apr = ragdollIn(s, seat);
    if (!apr) continue;
    auto* target = s.create(std::string(seat.name) + "RunAwayTarget");
    target->transform().setPosition(kRunAwayCentre + pg::Vec3(0, 6, 0));
    apr->thisPlayer_nextTarget = target;
  }
}

}  // namespace

pg::Vec3 arenaCentre(std::string_view map) {
  if (map == m::Soccer) return {m::kSoccerKickOff.x, 0, m::kSoccerKickOff.z};
  if (map == m::RunAway) return kRunAwayCentre;
  if (map == m::Chicken) return kChickenArenaCentre;
  if (map == m::Combat || map == m::Tanks || map == m::ShootingRange) return kRiderArenaCentre;
  return {0, 0, 0};
}

pg::Vec2 arenaHalfSize(std::string_view map) {
  if (map == m::Combat || map == m::Tanks || map == m::ShootingRange) return kRiderArenaHalf;
  if (isLapCarMap(map)) return {14, 10};
  return {15, 15};
}

namespace {
// The last two seat-object entries are Green's and Yellow's: on PushCars and
// Steal the set-up switches them off with their seat, so the seat's car or drop
// zone (`prefix` + colour) leaves with it instead of standing there unplayed.
void absentSeatsTakeTheirObjects(pg::Scene& s, game::GameController& gc, std::string_view prefix) {
  const std::pair<game::SeatColor, size_t> entries[] = {{game::SeatColor::Green, 22}, {game::SeatColor::Yellow, 23}};
  for (const auto& [colour, entry] : entries)
    if (auto* o = s.find(std::string(prefix) + std::string(game::seat(colour).name)); o && entry < gc.SumoObjects.size())
      gc.SumoObjects[entry] = o;
}
}  // namespace

void buildMapSeatProps(pg::Scene& s, std::string_view map) {
  if (map == m::PushCars) buildPushCarsCars(s);
}

void buildMultiSeatMapKit(pg::Scene& s, std::string_view map, pg::Vec3 centre) {
  if (!m::isMultiSeat(map) && map != m::Party && map != m::ShootingRange) return;
  game::PlayerOutOfBounds* oob = buildOutOfBounds(s, centre);
  if (map == m::KnockOut) {
    oob->instantDeadMode = true;
    oob->workModeType = "KnockOut";
    // The bar in the middle of the platform, where a bot with no one left to chase goes.
    pg::createPrimitive(s, pg::PrimitiveType::Box, "BoxBarMidKnockOut", nullptr,
                        {.position = centre + pg::Vec3(0, 0.05f, 0), .scale = {6, 0.1f, 0.6f},
                         .color = pg::Color(0.9f, 0.75f, 0.2f)});
    // A white and red rim along the open edge: where the platform ends and a shove is fatal.
    const pg::Vec2 half = arenaHalfSize(map);
    auto rim = [&](float inset, float width, pg::Color colour) {
      const float x = half.x - inset - width / 2, z = half.y - inset - width / 2;
      const float lengthX = 2 * (half.x - inset), lengthZ = 2 * (half.y - inset);
      for (float side : {-1.0f, 1.0f}) {
        pg::createPrimitive(s, pg::PrimitiveType::Box, "KnockOutRim", nullptr,
                            {.position = centre + pg::Vec3(side * x, 0.01f, 0), .scale = {width, 0.02f, lengthZ},
                             .color = colour, .shading = pg::Shading::Unlit});
        pg::createPrimitive(s, pg::PrimitiveType::Box, "KnockOutRim", nullptr,
                            {.position = centre + pg::Vec3(0, 0.01f, side * z), .scale = {lengthX, 0.02f, width},
                             .color = colour, .shading = pg::Shading::Unlit});
      }
    };
    rim(0, 0.5f, pg::Color::white());
    rim(0.5f, 0.3f, pg::Color(0.85f, 0.15f, 0.15f));
  }
  if (map == m::Soccer) {
    buildSoccerKit(s);
    aimSoccerBots(s);
  }
  if (map == m::RunAway) {
    buildRunAwayTargets(s);
    buildRunAwayCannon(s, centre);
  }
  if (map == m::Chicken || map == m::Steal) buildPropOutOfBounds(s, centre, centre + pg::Vec3(0, 2, 0));
  if (map == m::Soccer) buildPropOutOfBounds(s, centre, m::kSoccerKickOff);
  auto* gc = s.findComponent<game::GameController>(true);
  if (!gc) return;
  if (map == m::Street) buildStreetMap(s, centre, *gc);
  if (map == m::Steal) {
    buildCashDropZones(s, centre);
    buildStealCashProps(s, *gc, centre);
    absentSeatsTakeTheirObjects(s, *gc, "Release_Trigger_");
  }
  if (map == m::Chicken) buildChickenMap(s, *gc, centre);
  if (map == m::PushCars) {
    buildPushCarsLanes(s, *gc);
    absentSeatsTakeTheirObjects(s, *gc, "Car_");
  }
  if (map == m::Combat || map == m::Tanks || map == m::ShootingRange) buildRiderArena(s, map, centre, arenaHalfSize(map));
  if (map == m::ShootingRange) buildShootingRangeTargets(s, *gc, centre);
  if (isLapCarMap(map)) buildLapCarMap(s, map, *gc, centre);
}

}  // namespace scenes
