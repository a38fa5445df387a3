#include "scenes/minigames/MiniGameScenes.h"

#include <array>
#include <string>

#include "arena/StealController.h"
#include "platform/core/Engine.h"
#include "match/ColliderDisplayText.h"
#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/Level.h"
#include "modes/ChampionshipInGameHandler.h"
#include "outfits/inGameCustomization.h"
#include "outfits/inGameCustomizationHats_4.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/ui/FloatingText.h"
#include "ragdoll/APRController.h"
#include "outfits/RagdollHatPlacementTable.h"
#include "scenes/prefabs/FigureRig.h"
#include "scenes/prefabs/HatModels.h"
#include "scenes/prefabs/Hud.h"
#include "scenes/prefabs/UniformTextures.h"
#include "scenes/prefabs/BotRunTargets.h"
#include "scenes/prefabs/RagdollFightKit.h"
#include "scenes/prefabs/RagdollPlayer.h"
#include "scenes/prefabs/SeatCameraRig.h"
#include "scenes/minigames/LapCarMaps.h"
#include "scenes/minigames/RiderGunMaps.h"
#include "scenes/minigames/MultiSeatMapKit.h"
#include "scenes/minigames/PushCarsMap.h"
#include "scenes/minigames/OnePersonCourses.h"
#include "scenes/minigames/SoccerMaps.h"
#include "scenes/minigames/StreetMaps.h"

namespace scenes {

namespace {

namespace m = game::maps;

constexpr std::array<MiniGameSceneSpec, 22> kSpecs{{
    {.name = game::sceneOf(1)},
    {.name = game::sceneOf(2)},
    {.name = game::sceneOf(3)},
    {.name = game::sceneOf(4)},
    {.name = game::sceneOf(5)},
    {.name = game::sceneOf(6)},
    {.name = game::sceneOf(7)},
    {.name = game::sceneOf(8)},
    {.name = game::sceneOf(9)},
    {.name = m::Soccer, .gameTip = true},
    {.name = m::Combat, .gameTip = true, .tanks = true},
    {.name = m::Tanks, .gameTip = true, .tanks = true},
    {.name = m::Chicken, .gameTip = true},
    {.name = m::PushCars, .clock = false, .gameTip = true, .tanks = true},
    {.name = m::RunAway, .gameTip = true},
    {.name = m::Racing, .clock = false, .gameTip = true},
    {.name = m::MotoCross, .clock = false, .gameTip = true},
    {.name = m::Street, .gameTip = true},
    {.name = m::KnockOut, .gameTip = true},
    {.name = m::Steal, .gameTip = true},
    {.name = m::MonsterTrucks, .clock = false, .gameTip = true},
    {.name = m::ShootingRange, .tanks = true},
}};

// Maps whose bots follow the map's own targets (chickens and bases, cash,
// the guns' run targets, the next checkpoint) rather than the arena loop.
bool hasOwnBotTargets(std::string_view map) {
  return map == m::Chicken || map == m::Steal || map == m::Combat || map == m::Tanks || map == m::Racing ||
         map == m::MotoCross || map == m::MonsterTrucks || map == m::Soccer || map == m::Street;
}

// Seats start on the corners of the arena, facing its middle, each in the
// screen corner of its own stick (Blue bottom left, Red bottom right, Green
// top left, Yellow top right; the map camera looks down -z, so screen left is +x).
constexpr std::array<pg::Vec3, 4> kSeatStart{{{6, 0, 6}, {-6, 0, 6}, {6, 0, -6}, {-6, 0, -6}}};
constexpr std::array<float, 4> kSeatYaw{-135, 135, -45, 45};

// The arena floor and its walls, around a map's centre; a course map builds
// its own floors, an open platform has no walls.
struct StageLayout {
  pg::Vec3 centre{0, 0, 0};
  bool arena = true;
  bool walls = true;
  pg::Vec2 half{15, 15};
  pg::Color floor = pg::Color(0.62f, 0.66f, 0.72f);
  float wallHeight = 2;
  CameraPose camera = kRagdollMapCamera;
};

// The lap maps' camera comes closer than the arenas' and looks down a little
// more, so the riders read at their size and the near straight passes between the sticks.
constexpr CameraPose kLapMapCamera{{0, 13.2f, 13.3f}, {47, 180, 0}};

StageLayout stageOf(std::string_view map) {
  if (hasCourse(map)) return {.arena = false};
  // The Soccer pitch and the street build walls of their own.
  const bool ownWalls = map == m::KnockOut || map == m::Soccer || map == m::Street;
  // Grass round the circuits, and walls high enough that a shoved rider stays in.
  if (isLapCarMap(map))
    return {.centre = arenaCentre(map), .half = arenaHalfSize(map), .floor = pg::Color(0.38f, 0.6f, 0.32f),
            .wallHeight = 2.5f, .camera = kLapMapCamera};
  return {.centre = arenaCentre(map), .walls = !ownWalls, .half = arenaHalfSize(map)};
}

// Maps whose fixed view leaves the far bodies small, under the score band or
// out of sight: their camera follows the seats instead. Soccer keeps its own
// framing camera, the courses their chase camera.
bool followsSeats(std::string_view map) {
  return map == m::Combat || map == m::Tanks || map == m::Chicken || map == m::RunAway || map == m::Street ||
         map == m::KnockOut || map == m::Steal;
}

// Each seat's grid place on the lap maps (entry 0 Blue).
using Grid = std::array<int, 4>;

pg::Vec3 seatStart(std::string_view map, const game::Seat& seat, const Grid& grid) {
  if (map == m::PushCars) return pushCarsSeatStart(seat);
  if (hasCourse(map)) return kCourseSeatStart[seat.index - 1];
  if (map == m::Street) return streetSeatStart(seat);
  if (isLapCarMap(map)) return lapCarSeatStart(map, stageOf(map).centre, grid[seat.index - 1]).at;
  if (map == m::ShootingRange) return rangeSeatStart(stageOf(map).centre, seat);
  return stageOf(map).centre + kSeatStart[seat.index - 1];
}

void buildStage(pg::Scene& s, std::string_view map, const Grid& grid) {
  const StageLayout layout = stageOf(map);
  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition(layout.camera.position + layout.centre);
  camera->transform().setEulerAngles(layout.camera.eulerAngles);
  camera->addComponent<pg::Camera>();
  auto* light = s.create("Directional Light");
  light->transform().setEulerAngles({50, -30, 0});
  light->addComponent<pg::Light>();
  // Floor and walls in two greys that stay apart under the light (white ones
  // wash out to one colour and the edges vanish).
  pg::PrimitiveSpec floorLook;
  floorLook.color = layout.floor;
  pg::PrimitiveSpec wallLook;
  wallLook.color = pg::Color(0.40f, 0.43f, 0.50f);
  for (const auto& seat : game::seats()) {
    auto* ref = s.create(std::string(seat.lower) + "Player_Pos_Ref");
    ref->transform().setPosition(seatStart(map, seat, grid) + pg::Vec3{0, 0, -4});
  }
  if (!layout.arena) return;
  auto* ground = pg::createPrimitive(s, pg::PrimitiveType::Box, "Ground", nullptr, floorLook);
  ground->transform().setPosition(layout.centre + pg::Vec3{0, -0.5f, 0});
  ground->transform().setLocalScale({2 * layout.half.x, 1, 2 * layout.half.y});
  // Balance and landing tests look for this layer.
  ground->setLayer(pg::Layers::nameToLayer("Ground"));
  ground->addComponent<pg::BoxCollider>();
  // Low walls round the floor's edge keep a shoved or stumbling body in play.
  struct Wall {
    const char* name;
    pg::Vec3 position, scale;
  };
  const float edgeX = layout.half.x + 0.25f, edgeZ = layout.half.y + 0.25f;
  const float lengthX = 2 * layout.half.x + 1, lengthZ = 2 * layout.half.y + 1;
  const float h = layout.wallHeight;
  const Wall walls[] = {{"ArenaWall_East", {edgeX, h / 2, 0}, {0.5f, h, lengthZ}},
                        {"ArenaWall_West", {-edgeX, h / 2, 0}, {0.5f, h, lengthZ}},
                        {"ArenaWall_North", {0, h / 2, edgeZ}, {lengthX, h, 0.5f}},
                        {"ArenaWall_South", {0, h / 2, -edgeZ}, {lengthX, h, 0.5f}}};
  if (!layout.walls) return;
  for (const Wall& w : walls) {
    auto* wall = pg::createPrimitive(s, pg::PrimitiveType::Box, w.name, nullptr, wallLook);
    wall->transform().setPosition(layout.centre + w.position);
    wall->transform().setLocalScale(w.scale);
    wall->addComponent<pg::BoxCollider>();
  }
}

}  // namespace

// The seat's floating text lives on "HudText" under its "Steal_N" object.
void dressSeat(pg::Scene& s, game::GameController& gc, const game::Seat& seat, pg::GameObject& player,
               bool tanks) {
  auto* apr = player.getComponent<game::APRController>();
  const std::string stealName = "Steal_" + std::to_string(seat.index);
  pg::GameObject* steal = nullptr;
  // On PushCars the seat's Steal object rides its car.
  if (auto* car = s.find("Car_" + std::string(seat.name)))
    if (auto* t = car->transform().find(stealName)) steal = &t->gameObject();
  for (auto& o : s.objects())
    if (!steal && o->name == stealName && o->getComponentInParent<game::APRController>() == apr) steal = o.get();
  if (!steal) steal = s.create(stealName, &player);
  auto* stealC = steal->addComponent<game::StealController>();
  stealC->thisController = apr;
  stealC->GM = &gc;
  stealC->thisPlayerColor = std::string(seat.name);
  gc.Steal_C[seat.index - 1] = stealC;
  auto* hudText = s.create("HudText", steal);
  auto* text = hudText->addComponent<game::ColliderDisplayText>();
  text->target = steal;
  if (auto* tpl = s.findIncludingInactive("floatingTextTemplate")) text->textTemplate = tpl;

  if (!apr) return;
  apr->stealController = stealC;
  if (!apr->shadowProjector)
    if (auto* t = player.transform().find(std::string(seat.lower) + "PlayerShadow"))
      apr->shadowProjector = &t->gameObject();
  buildStealDeathEffect(s, *stealC);
  if (tanks) buildCombatRider(s, seat, *apr);
}

namespace {

// The ragdoll dressing switches its sources off once they are copied.
void buildHatSources(pg::Scene& s, game::inGameCustomizationHats_4& hats) {
  hats.hatsSource.clear();
  for (auto* hat : buildHatShelf(s)) hats.hatsSource.push_back(hat);
}

// The template every seat's floating text is copied from: names and taunts
// rise and fade over a second once their stay is over.
void buildFloatingTextTemplate(pg::Scene& s) {
  auto* tpl = s.create("floatingTextTemplate", s.find("HUD Root"));
  auto* text = tpl->addComponent<pg::FloatingText>();
  text->fontSize = 26;
  tpl->setActive(false);
}

}  // namespace

const MiniGameSceneSpec* miniGameSceneSpec(std::string_view name) {
  for (const auto& desc : kSpecs)
    if (desc.name == name) return &desc;
  return nullptr;
}

game::GameController* buildMatchController(pg::Scene& s, const MiniGameSceneSpec& desc) {
  auto* controller = s.create("_Scene");
  auto* gc = controller->addComponent<game::GameController>();
  controller->addComponent<game::ChampionshipInGameHandler>()->easeCurveIn = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  assignUniformTextures(*controller->addComponent<game::inGameCustomization>());
  auto* hats = controller->addComponent<game::inGameCustomizationHats_4>();
  addFigureHatSets(*controller);
  controller->addComponent<game::Level>();
  controller->addComponent<game::AdManager_RewardedVideo>();
  controller->addComponent<pg::AudioSource>();
  gc->_321Mode = desc.countdown;
  gc->isThisGameContainsTimeEnd = desc.clock;
  gc->gameTime = desc.gameTime;
  gc->gameTrickOpen = desc.gameTip;
  gc->easeCurveIn = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  gc->easeCurveOut = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  gc->MainCam = s.find("Main Camera");
  gc->s = controller;
  gc->gameLoopSource = controller;

  buildMatchHud(s, *gc);
  buildFloatingTextTemplate(s);
  buildHatSources(s, *hats);
  return gc;
}

void buildMiniGameScene(pg::Scene& s, const MiniGameSceneSpec& desc) {
  const Grid grid = lapCarGrid(desc.name, s.engine().random());
  buildStage(s, desc.name, grid);
  game::GameController* gc = buildMatchController(s, desc);
  // A map played to its finish shows no clock: one standing at its start value reads as stuck.
  if (!desc.clock)
    if (auto* clock = s.find("gameTimer")) clock->setActive(false);
  if (desc.name == game::maps::Soccer) buildSoccerPitch(s, game::maps::kSoccerKickOff);
  buildRagdollMapObjects(s, desc.name);
  buildMapSeatProps(s, desc.name);

  const bool course = hasCourse(desc.name);
  for (const auto& seat : game::seats()) {
    auto* player = buildRagdollPlayer(s, seat, seatStart(desc.name, seat, grid),
                                      course                     ? kCourseSeatYaw
                                      : desc.name == m::Street   ? kStreetSeatYaw
                                      : desc.name == m::PushCars ? kPushCarsSeatYaw
                                      : desc.name == m::ShootingRange ? kRangeSeatYaw
                                      : isLapCarMap(desc.name)
                                          ? lapCarSeatStart(desc.name, stageOf(desc.name).centre, grid[seat.index - 1])
                                                .yaw()
                                          : kSeatYaw[seat.index - 1]);
    auto* apr = player->getComponent<game::APRController>();
    gc->ragdollRef(seat) = apr;
    if (apr) apr->GC = gc;
    if (apr) applyRagdollSceneFlags(*apr, desc.name);
    // On the range a held stick aims and fires: the rider turns rather than runs,
    // as running carried it past its own targets in a second or two.
    if (apr && desc.name == m::ShootingRange) apr->moveSpeed = 0;
    if (auto* head = apr ? apr->Head.get() : nullptr) {
      // A visual point without a body, built to the hat table's scale.
      auto* hatPoint = s.create("Head", head);
      setWorldScale(hatPoint->transform(), game::kHatPointWorldScale);
    }
    dressSeat(s, *gc, seat, *player, desc.tanks);
  }
  if (course)
    buildOnePersonCourse(s, desc.name, *gc);
  else
    buildMultiSeatMapKit(s, desc.name, stageOf(desc.name).centre);
  if (followsSeats(desc.name)) {
    std::vector<pg::GameObject*> bodies;
    for (const auto& seat : game::seats())
      if (auto* apr = gc->ragdoll(seat)) bodies.push_back(&apr->gameObject());
    followSeatsWithCamera(s, bodies);
  }
}

void registerMiniGameScenes(pg::Engine& engine) {
  // The party board has a builder of its own.
  for (int slot = 1; slot < game::kPartyEntry.slot; ++slot) {
    const std::string name = engine.scenes().nameOfSlot(slot);
    const MiniGameSceneSpec* desc = miniGameSceneSpec(name);
    if (!desc) continue;
    engine.scenes().registerScene(slot, name, [desc](pg::Scene& s) {
      buildMiniGameScene(s, *desc);
      // Until a map's own movers (chicken trackers, objective driver) exist, its
      // bots run about the arena on a waypoint loop.
      if (game::maps::isMultiSeat(desc->name) && !hasOwnBotTargets(desc->name))
        placeBotRunTargets(s, arenaBotLoop(arenaCentre(desc->name), 9, 9));
    });
  }
  const MiniGameSceneSpec* range = miniGameSceneSpec(m::ShootingRange);
  engine.scenes().registerScene(std::string(m::ShootingRange), [range](pg::Scene& s) { buildMiniGameScene(s, *range); });
}

}  // namespace scenes
