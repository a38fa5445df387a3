/*
 * Builds what the figure games have in common and registers the arena scenes by name. A scene
 * builder calls buildFigureStage first, which sets up camera, light, "_Scene", HUD and the
 * "FigureModels" shelf, and then adds floors, walls and triggers with the helpers here. Figures
 * come next: dressFigure finds the shelf by name, and buildSeatButton needs the controller's
 * button panel, so neither works before the stage is up. registerArenaScenes stores the builders,
 * and for followed scenes it adds the follow camera once the builder has run.
 */
#include "scenes/arena/FigureArena.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena/FigureController.h"
#include "arena/FigureReferee.h"
#include "match/GameController.h"
#include "menu/AdManager_RewardedVideo.h"
#include "menu/Level.h"
#include "modes/ChampionshipInGameHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "match/SeatFollowCamera.h"
#include "scenes/prefabs/SeatCameraRig.h"
#include "platform/render/Light.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingText.h"
#include "platform/ui/Sprite.h"
#include "outfits/HatPlacementTable.h"
#include "scenes/prefabs/FigureRig.h"
#include "scenes/prefabs/HatModels.h"
#include "scenes/prefabs/Hud.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes::arena {

namespace {

constexpr float kPi = 3.14159265f;

// Light friction: a person's push of 10 still moves a figure, and a shoved one slows down.
std::shared_ptr<pg::PhysicMaterial> figureMaterial() {
  // Made on the first call and then shared by all figures, so a change to it at run time would
  // reach every one of them. Minimum asks for the lower friction of the two surfaces in contact,
  // so a rough floor does not raise a figure's 0.3.
  static auto m = [] {
    auto mat = pg::PhysicMaterial::make(0.3f, 0.3f, 0);
    mat->frictionCombine = pg::PhysicMaterialCombine::Minimum;
    return mat;
  }();
  return m;
}

// One controller serves all the models. Idle is its only state and no transition is added, so
// setting the three parameters changes no pose here.
std::shared_ptr<pg::AnimatorController> figureAnimator() {
  static auto c = [] {
    auto ctl = std::make_shared<pg::AnimatorController>();
    ctl->addFloat("Speed_f").addBool("Death_b").addBool("Grounded").addState({.name = "Idle"});
    return ctl;
  }();
  return c;
}

// The hidden model a figure copies as "SumoGuy": body, head with a nose that shows
// the facing, and the bone chain down to the neck the hats hang on.
// Built at 1 / 2.5 of its size, as the copy is scaled by sumoGuyScale.
pg::GameObject* buildModelTemplate(pg::Scene& s, const game::Seat& seat, pg::GameObject* shelf) {
  auto* model = s.create("DummySumoObject_" + std::string(seat.name), shelf);
  model->addComponent<pg::Animator>()->controller = figureAnimator();
  // Sizes are before the copy's scale: 0.36 wide becomes 0.36 * 2.5 = 0.9, just inside the
  // figure's collider, which is 1 wide.
  pg::createPrimitive(s, pg::PrimitiveType::Capsule, "Body", model,
                      {.position = {0, -0.06f, 0}, .scale = {0.36f, 0.22f, 0.36f}, .color = seat.rgb});
  // The copy is scaled by sumoGuyScale, so the neck is built at 1 / 2.5 of its world scale.
  buildNeckChain(s, *model, {0, -0.1f, 0}, 0.27f, game::kNeckBoneWorldScale / 2.5f);
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Head", model,
                      {.position = {0, 0.25f, 0}, .scale = {0.2f, 0.2f, 0.2f}, .color = pg::Color(1, 0.85f, 0.7f)});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "Nose", model,
                      {.position = {0, 0.25f, 0.1f}, .scale = {0.05f, 0.05f, 0.06f}, .color = pg::Color(0.2f, 0.2f, 0.2f)});
  // Only the template is switched off; it stays on the shelf as the source of copies.
  model->setActive(false);
  return model;
}

void buildFloatingTextTemplate(pg::Scene& s) {
  // "HUD Root" is looked up by name, so the HUD must be built before this runs.
  auto* tpl = s.create("floatingTextTemplate", s.find("HUD Root"));
  tpl->addComponent<pg::FloatingText>()->fontSize = 26;
  tpl->setActive(false);
}

}  // namespace

// Call this once, before any figure or button of the scene. The returned reference points to a
// component on "_Scene" and is good only as long as that object lives.
game::GameController& buildFigureStage(pg::Scene& s, CameraPose pose) {
  auto* camera = s.create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition(pose.position);
  camera->transform().setEulerAngles(pose.eulerAngles);
  camera->addComponent<pg::Camera>();
  auto* light = s.create("Directional Light");
  light->transform().setEulerAngles({50, -30, 0});
  light->addComponent<pg::Light>();

  auto* controller = s.create("_Scene");
  auto* gc = controller->addComponent<game::GameController>();
  controller->addComponent<game::FigureReferee>();
  controller->addComponent<game::ChampionshipInGameHandler>();
  controller->addComponent<game::Level>();
  controller->addComponent<game::AdManager_RewardedVideo>();
  controller->addComponent<pg::AudioSource>();
  // Starting values for all the games on this stage. A scene that needs others, such as a
  // different gameTime, sets them on the returned controller.
  gc->_321Mode = true;
  gc->isThisGameContainsTimeEnd = true;
  gc->gameTime = 90;
  // Both curves run from 0 at time 0 to 1 at time 1, slow at either end.
  gc->easeCurveIn = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  gc->easeCurveOut = pg::AnimationCurve::easeInOut(0, 0, 1, 1);
  gc->MainCam = camera;
  gc->s = controller;
  gc->gameLoopSource = controller;
  addFigureHatSets(*controller);
  buildMatchHud(s, *gc);
  buildFloatingTextTemplate(s);
  // The figure hat sets find these by tag; nothing switches them off here.
  buildHatShelf(s);
  // The shelf lies 100 below the origin, away from the play area. dressFigure finds it by this
  // exact name, so a rename must be made in both places.
  s.create("FigureModels")->transform().setPosition({0, -100, 0});
  return *gc;
}

void dressFigure(pg::Scene& s, game::GameController& gc, game::FigureController& figure, const game::Seat& seat,
                 pg::Vec3 at, float yawDegrees) {
  auto* o = &figure.gameObject();
  o->setLayer(seat.layer);
  // `at` is the feet and the object's origin is the middle of its box: half of the 1.6 height is
  // 0.8, so feet at y = 0 give a centre at 0.8 and a box that just touches the floor.
  o->transform().setPosition(at + pg::Vec3{0, 0.8f, 0});
  o->transform().setEulerAngles({0, yawDegrees, 0});
  auto* rb = o->addComponent<pg::Rigidbody>();
  // A default that a scene may replace through m_Rigidbody once the figure is built, as the carry
  // games do with 20.
  rb->setMass(1);
  rb->setDrag(3);
  // Upright, and turned only by the controls (a move-rotation places the body itself):
  // uneven floor contacts must not twist a pushed figure.
  rb->setConstraints(pg::RigidbodyConstraints::FreezeRotation);
  auto* box = o->addComponent<pg::BoxCollider>();
  box->size = {1, 1.6f, 1};
  box->material = figureMaterial();
  o->addComponent<pg::AudioSource>();

  figure.GM = &gc;
  // Read from the object, which buildFigure has already named, for example "Chicken_1". The name
  // must be set before this call.
  figure.tankName = o->name;
  figure.thisPlayerColor = std::string(seat.name);
  figure.m_Rigidbody = rb;
  // Each figure gets a model of its own, as the body carries the seat's colour.
  figure.DummySumoObject = buildModelTemplate(s, seat, s.find("FigureModels"));
  auto* arrow = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "arrowIndicator", o,
                                    {.position = {0, 1.6f, 0}, .scale = {0.35f, 0.35f, 0.35f}, .color = seat.rgb,
                                     .shading = pg::Shading::Unlit});
  figure.arrowIndicatorObj = arrow;
  // The feet are at -0.8 in the figure's space, so the disc floats 0.02 above the floor and does
  // not flicker against it. As a child it rises with a figure that leaves the ground.
  auto* shadow = pg::createPrimitive(s, pg::PrimitiveType::Disc, "shadowIndicator", o,
                                     {.position = {0, -0.78f, 0}, .scale = {1.3f, 1.3f, 1.3f},
                                      .color = pg::Color(0, 0, 0, 0.35f), .shading = pg::Shading::Transparent});
  figure.shadowIndicatorObj = shadow;
  auto* death = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "deathParticleFX", o,
                                    {.position = {0, 0.4f, 0}, .scale = {1.6f, 0.6f, 1.6f},
                                     .color = pg::Color(0.3f, 0.3f, 0.3f, 0.7f), .shading = pg::Shading::Transparent});
  // Marker and shadow stay on from the start; the death effect alone begins switched off.
  death->setActive(false);
  figure.deathParticleFX = death;
}

pg::GameObject* buildSeatButton(pg::Scene& s, game::GameController& gc, game::FigureController& figure,
                                const game::Seat& seat) {
  // Odd seats take -520 and even seats 520, so seat 3 lands at (-520, 180). A scene can still move
  // the returned button, as the carry games do to clear the stick.
  const float x = (seat.index % 2 == 1) ? -520.0f : 520.0f;
  // The top pair sits below the gold, level and clock bar.
  const float y = seat.index <= 2 ? -260.0f : 180.0f;
  auto* button = hud::sprite(s, "tankControlButton_" + std::string(seat.name), gc.playerControlButtonsPanel.get(),
                             {x, y, 0}, "seatButton", {160, 160});
  // The outer sprite takes the pointer, as the Button sits on the same object. The colour dot
  // inside is only drawn.
  button->getComponent<pg::Sprite>()->raycastTarget = true;
  // White, as the round reset and the ring-out tint it; the seat's colour sits inside.
  hud::sprite(s, "seatColour", button, {}, "seatButtonDot", {100, 100}, seat.rgb);
  auto* b = button->addComponent<pg::Button>();
  b->pressScale = 0.9f;
  // The callbacks outlive this call, so they hold a Ref by value and ask it again at each press.
  // Once the figure is gone, get() gives null and the press does nothing.
  pg::Ref<game::FigureController> ref(&figure);
  b->onPress.push_back([ref] {
    if (auto* f = ref.get()) f->pressButton();
  });
  b->onRelease.push_back([ref] {
    if (auto* f = ref.get()) f->releaseButton();
  });
  figure.tankControlButton = button;
  return button;
}

// The mesh is 2 high before scaling, so a scale of 0.5 makes the floor 1 thick, and lowering it by
// 0.5 puts the top at centre.y. The mesh's radius of 0.5 times 2 * radius gives the radius asked
// for.
pg::GameObject* buildRoundFloor(pg::Scene& s, const char* name, pg::Vec3 centre, float radius, pg::Color color) {
  auto* floor = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, name, nullptr,
                                    {.position = centre - pg::Vec3{0, 0.5f, 0},
                                     .scale = {2 * radius, 0.5f, 2 * radius},
                                     .color = color});
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
  // The drawn cylinder's own hull (radius 0.5, height 2 before scaling).
  std::vector<pg::Vec3> hull;
  // Two rings of 48 points, 96 in all, in the mesh's own space; the object's scale stretches them
  // with the drawing. The flat sides cut slightly inside the circle: at radius 10 a side's middle
  // lies at about 9.98.
  constexpr int kSides = 48;
  for (int i = 0; i < kSides; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / kSides;
    for (float h : {-1.0f, 1.0f}) hull.push_back({0.5f * std::cos(t), h, 0.5f * std::sin(t)});
  }
  floor->addComponent<pg::MeshCollider>()->setPoints(std::move(hull));
  return floor;
}

std::vector<pg::GameObject*> buildWalledFloor(pg::Scene& s, const char* floorName, pg::Vec3 centre, float halfX,
                                              float halfZ, float t, float h, pg::Color floorColor,
                                              pg::Color wallColor) {
  // The box is 1 thick and lowered by half of that, so things placed at centre.y stand on it.
  auto* floor = pg::createPrimitive(s, pg::PrimitiveType::Box, floorName, nullptr,
                                    {.position = centre - pg::Vec3{0, 0.5f, 0}, .scale = {2 * halfX, 1, 2 * halfZ},
                                     .color = floorColor});
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
  floor->addComponent<pg::BoxCollider>();
  struct Side {
    pg::Vec3 offset, size;
  };
  // Each wall is pushed out by half its thickness, so the full floor stays free: with halfX = 10
  // and t = 0.5 the +x wall covers 10 to 10.5. The x walls are longer by 2 * t and fill the
  // corners, which leaves no gap.
  const std::array<Side, 4> sides{{{{halfX + t / 2, h / 2, 0}, {t, h, 2 * halfZ + 2 * t}},
                                   {{-halfX - t / 2, h / 2, 0}, {t, h, 2 * halfZ + 2 * t}},
                                   {{0, h / 2, halfZ + t / 2}, {2 * halfX, h, t}},
                                   {{0, h / 2, -halfZ - t / 2}, {2 * halfX, h, t}}}};
  // Filled in the order of `sides`, which callers may index by, so keep the two in step.
  std::vector<pg::GameObject*> walls;
  for (const Side& side : sides) walls.push_back(buildWall(s, "wallCollider_", centre + side.offset, side.size, wallColor));
  return walls;
}

pg::GameObject* buildWall(pg::Scene& s, const char* name, pg::Vec3 centre, pg::Vec3 size, pg::Color color) {
  auto* wall = pg::createPrimitive(s, pg::PrimitiveType::Box, name, nullptr,
                                   {.position = centre, .scale = size, .color = color});
  // The collider keeps its default size and the object's scale stretches it to the drawn box.
  // Giving it `size` as well would apply the size twice.
  wall->addComponent<pg::BoxCollider>();
  return wall;
}

pg::GameObject* buildSphereTrigger(pg::Scene& s, const char* name, pg::Vec3 centre, float radius) {
  auto* o = s.create(name);
  o->transform().setPosition(centre);
  auto* c = o->addComponent<pg::SphereCollider>();
  // The radius goes on the collider and the object's scale stays 1, so it is in world units.
  c->radius = radius;
  c->isTrigger = true;
  return o;
}

pg::GameObject* buildBoxTrigger(pg::Scene& s, const char* name, pg::Vec3 centre, pg::Vec3 size) {
  auto* o = s.create(name);
  o->transform().setPosition(centre);
  auto* c = o->addComponent<pg::BoxCollider>();
  // The size goes on the collider, not on the scale, so children keep their own size. The carry
  // scenes rely on this when they hang the boat mark and the hoop on a trigger.
  c->size = size;
  c->isTrigger = true;
  return o;
}

void registerArenaScenes(pg::Engine& engine) {
  auto& scenes = engine.scenes();
  // The scenes whose figures would read as dots under a fixed view of the
  // whole play area get the follow camera; the rest frame their area as built.
  auto add = [&scenes](const char* name, void (*build)(pg::Scene&), bool followed) {
    // Registered as it is, so the camera keeps the pose the scene's builder gave it.
    if (!followed) return scenes.registerScene(name, build);
    scenes.registerScene(name, [name, build](pg::Scene& s) {
      // The build comes first, as the follow camera needs the scene's figures and camera to be
      // there. This runs after registerArenaScenes has returned, so `name` is held as a bare
      // pointer and must be a string literal.
      build(s);
      followFiguresWithCamera(s, name);
    });
  };
  add("Sumo", buildSumoScene, true);
  add("KnockOut", buildKnockOutScene, true);
  // The pitch's camera keeps the ball in the picture with the players.
  scenes.registerScene("Soccer", [](pg::Scene& s) {
    buildSoccerScene(s);
    // The ball joins the followed objects only if there is a follow camera and the ball is found;
    // otherwise the scene runs without it.
    if (auto* follow = followFiguresWithCamera(s, "Soccer"))
      if (auto* ball = s.find("soccerBall_")) follow->followSeats.push_back(ball);
  });
  add("RunAway", buildRunAwayScene, true);
  add("Tanks", buildTanksScene, false);
  add("WarShips", buildWarShipsScene, true);
  add("Reflex", buildReflexScene, false);
  add("Run", buildRunScene, false);
  add("MotoCross", buildMotoCrossScene, true);
  add("Racing", buildRacingScene, true);
  add("Parking", buildParkingScene, true);
  add("Taxi", buildTaxiScene, true);
  add("MonsterTrucks", buildMonsterTrucksScene, true);
  add("Derby", buildDerbyScene, true);
  // These scenes do not pass through `add`, so the follow flag used here has no effect on them.
  registerStealArenas(engine);
  add("PushCars", buildPushCarsScene, false);
  add("PumpUp", buildPumpUpScene, false);
  add("PullTheRope", buildPullTheRopeScene, false);
  add("Chicken", buildChickenScene, true);
  add("Basketball", buildBasketballScene, true);
}

}  // namespace scenes::arena
