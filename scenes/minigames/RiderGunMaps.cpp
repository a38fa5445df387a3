#include "scenes/minigames/RiderGunMaps.h"

#include <array>
#include <string>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "minigames/CombatBullet.h"
#include "minigames/CombatController.h"
#include "minigames/Laser_.h"
#include "minigames/shootingRangeTargets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Transition.h"
#include "ragdoll/APRController.h"

namespace scenes {

namespace m = game::maps;

namespace {

bool armsGuns(std::string_view map) { return map == m::Combat || map == m::Tanks || map == m::ShootingRange; }

pg::GameObject* flashOf(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Color colour) {
  auto* o = s.create(name, parent);
  auto* ps = o->addComponent<pg::ParticleSystem>();
  ps->startColor = colour;
  ps->startSize = 0.3f;
  ps->startLifetime = 0.3f;
  ps->startSpeed = 2;
  ps->burstCount = 12;
  o->setActive(false);
  return o;
}

// The loaded bullet: a small heavy ball that keeps its line over the arena.
pg::GameObject* buildBullet(pg::Scene& s, pg::GameObject* barrel, game::APRController& shooter) {
  auto* b = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Bullet", barrel,
                                {.position = {0, 0.9f, -2.08f}, .scale = {0.2f, 0.2f, 0.2f},
                                 .color = pg::Color(0.15f, 0.15f, 0.15f)});
  b->addComponent<pg::SphereCollider>()->radius = 0.5f;
  auto* body = b->addComponent<pg::Rigidbody>();
  body->setMass(2);
  b->addComponent<pg::AudioSource>()->playOnAwake = false;
  auto* bullet = b->addComponent<game::CombatBullet>();
  bullet->thisParent = &shooter;
  bullet->s = b;
  bullet->shootParticle = flashOf(s, "bulletHitFX", b, pg::Color(1, 0.7f, 0.2f));
  b->setActive(false);
  return b;
}

void wheel(pg::Scene& s, pg::GameObject* tank, const char* name, pg::Vec3 at, pg::Ref<pg::GameObject>& slot) {
  slot = buildSpinningWheel(s, tank, name, at, {0.35f, 0.1f, 0.35f}, 0.5f);
}

// The hull the rider stands in on the Tanks map: tracks either side, a hull in
// the seat's colour and the gun's tube out along the firing side (local -z).
void buildTankHull(pg::Scene& s, pg::GameObject* tank, pg::Color colour) {
  const pg::Color track(0.16f, 0.16f, 0.15f), steel(0.22f, 0.23f, 0.22f);
  const pg::Color hull(colour.r * 0.75f + 0.1f, colour.g * 0.75f + 0.1f, colour.b * 0.75f + 0.05f);
  for (float x : {-0.8f, 0.8f})
    pg::createPrimitive(s, pg::PrimitiveType::Box, "TankTrack", tank,
                        {.position = {x, -0.82f, 0}, .scale = {0.38f, 0.42f, 2.1f}, .color = track});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "TankHull", tank,
                      {.position = {0, -0.6f, 0}, .scale = {1.3f, 0.45f, 1.9f}, .color = hull});
  pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "TankTurret", tank,
                      {.position = {0, -0.3f, 0.1f}, .scale = {1.0f, 0.14f, 1.0f}, .color = hull});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "TankGunTube", tank,
                      {.position = {0, -0.25f, -1.15f}, .scale = {0.2f, 0.2f, 1.6f}, .color = steel});
}

}  // namespace

pg::GameObject* buildSpinningWheel(pg::Scene& s, pg::GameObject* parent, const std::string& name, pg::Vec3 at,
                                   pg::Vec3 scale, float secondsPerTurn) {
  auto* w = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, name, parent,
                                {.position = at, .scale = scale, .eulerAngles = {0, 0, 90},
                                 .color = pg::Color(0.1f, 0.1f, 0.1f)});
  auto* spin = w->addComponent<pg::RotationTransition>();
  spin->from = {0, 0, 90};
  spin->to = {360, 0, 90};
  spin->duration = secondsPerTurn;
  spin->style = pg::TransitionStyle::Loop;
  spin->playForward();
  spin->setEnabled(false);
  return w;
}

void armRiderGun(pg::Scene& s, const game::Seat& seat, game::CombatController& gun, game::APRController& rider) {
  pg::GameObject* tank = &gun.gameObject();
  gun.thisPlayerColor = std::string(seat.name);
  gun.thisRootAPRController = &rider;
  gun.GM = s.findComponent<game::GameController>(true);
  gun.s = tank;
  tank->addComponent<pg::AudioSource>()->playOnAwake = false;
  gun.tankControlButton = s.create("tankControlButton_" + std::string(seat.name), s.find("UI Root"));
  if (!armsGuns(s.name())) {
    // Off: no button reading, no bot fire routine.
    gun.setEnabled(false);
    return;
  }
  gun.tankName = tank->name;
  gun.tankMode = s.name() == m::Tanks;
  // A trigger, so the aim lines find the gun without it pushing the rider about.
  auto* box = tank->addComponent<pg::BoxCollider>();
  box->isTrigger = true;
  box->size = {1.4f, 1.6f, 1.4f};
  box->center = {0, 0.2f, 0};
  auto* barrel = s.create("tankBarrel", tank);
  gun.tankBarrel = barrel;
  gun.tankBullet = buildBullet(s, barrel, rider);
  if (s.name() == m::ShootingRange) {
    // On the range a bullet does nothing to a rider, so it flies through them:
    // pushing one about turned its gun off its lane.
    gun.tankBullet->setLayer(pg::Layers::TransparentFX);
    auto& world = s.system<pg::PhysicsWorld>();
    for (const auto& other : game::seats()) world.setLayerCollision(pg::Layers::TransparentFX, other.layer, false);
  }
  gun.shootParticle = flashOf(s, "shootParticle", barrel, pg::Color(1, 0.9f, 0.4f));
  // The aim line points where the bullets go, from in front of the rider.
  auto* line = s.create("Laser_", gun.laserParent.get());
  line->transform().setLocalPosition({0, 0.4f, -1.2f});
  line->transform().setLocalEulerAngles({0, 180, 0});
  auto* renderer = line->addComponent<pg::LineRenderer>();
  renderer->startColor = renderer->endColor = pg::Color(1, 0.1f, 0.1f, 0.8f);
  line->addComponent<game::Laser_>()->gun = &gun;
  if (!gun.tankMode) return;
  buildTankHull(s, tank, seat.rgb);
  wheel(s, tank, "tankWheel_Front_Right", {-0.6f, -0.9f, -0.5f}, gun.tankWheel_Front_Right);
  wheel(s, tank, "tankWheel_Front_Left", {0.6f, -0.9f, -0.5f}, gun.tankWheel_Front_Left);
  wheel(s, tank, "tankWheel_Rear_Right", {-0.6f, -0.9f, 0.5f}, gun.tankWheel_Rear_Right);
  wheel(s, tank, "tankWheel_Rear_Left", {0.6f, -0.9f, 0.5f}, gun.tankWheel_Rear_Left);
  for (auto* side : {&gun.tankWheel_backSmoke_L, &gun.tankWheel_backSmoke_R}) {
    auto* smoke = s.create(side == &gun.tankWheel_backSmoke_L ? "tankWheel_backSmoke_L" : "tankWheel_backSmoke_R", tank);
    smoke->transform().setLocalPosition({side == &gun.tankWheel_backSmoke_L ? 0.4f : -0.4f, -0.5f, 0.8f});
    auto* ps = smoke->addComponent<pg::ParticleSystem>();
    ps->startColor = pg::Color(0.5f, 0.5f, 0.5f, 1);
    ps->startSize = 0.125f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 0.5f;
    *side = smoke;
  }
}

void buildRiderArena(pg::Scene& s, std::string_view map, pg::Vec3 centre, pg::Vec2 half) {
  struct Piece {
    const char* name;
    pg::Vec3 position, scale;
  };
  // Bullets end on the edge walls and on the cover; the destroyable pieces go with the bullet.
  const float ex = half.x - 0.1f, ez = half.y - 0.1f;
  const Piece pieces[] = {
      {"wallColliderForward", {0, 1, ez}, {2 * half.x, 2, 0.2f}},
      {"wallColliderBackward", {0, 1, -ez}, {2 * half.x, 2, 0.2f}},
      {"wallColliderLeft", {ex, 1, 0}, {0.2f, 2, 2 * half.y}},
      {"wallColliderRight", {-ex, 1, 0}, {0.2f, 2, 2 * half.y}},
      // Cover along the near and far walls, outside the strip the bots' run targets
      // fall in (z within 10.5 of the middle): a bot walks straight at its target.
      {"CombatMapNonDestroyable", {0, 0.75f, 13}, {2, 1.5f, 1.5f}},
      {"CombatMapDestroyable", {-12, 0.5f, -13}, {1, 1, 1}},
      {"CombatMapDestroyable", {12, 0.5f, 13}, {1, 1, 1}},
      {"ObstacleWall", {-6, 0.75f, -13}, {4, 1.5f, 0.4f}},
      {"ObstacleWall", {6, 0.75f, 13}, {4, 1.5f, 0.4f}},
  };
  for (const Piece& p : pieces) {
    const bool edge = std::string_view(p.name).substr(0, 12) == "wallCollider";
    auto* o = pg::createPrimitive(s, pg::PrimitiveType::Box, p.name, nullptr,
                                  {.position = centre + p.position, .scale = p.scale,
                                   .color = edge ? pg::Color(0.40f, 0.43f, 0.50f) : pg::Color(0.6f, 0.45f, 0.25f)});
    o->addComponent<pg::BoxCollider>();
  }
  if (map == m::ShootingRange) return;
  // Each bot walks to a marker of its own; its gun's fire routine moves it.
  for (const auto& seat : game::seats()) {
    if (seat.color == game::SeatColor::Blue) continue;
    auto* o = s.findIncludingInactive(seat.playerObjectName());
    auto* apr = o ? o->getComponent<game::APRController>() : nullptr;
    if (!apr) continue;
    auto* target = s.create(std::string(seat.name) + "RunTarget");
    target->transform().setPosition(apr->Root ? apr->Root->transform().position() : apr->transform().position());
    apr->thisPlayer_nextTarget = target;
    if (!apr->thisPlayer_nextTargetChaser) apr->thisPlayer_nextTargetChaser = s.create(std::string(seat.name) + "ChaseMarker");
  }
}

namespace {

// The lane of each slot across the far side (slot 0 Green, 1 Blue, 2 Red, 3 Yellow).
float rangeLaneX(int slot) { return -9.0f + 6.0f * static_cast<float>(slot); }
constexpr std::array<int, 4> kRangeSlotOfSeat{1, 2, 0, 3};  // Blue, Red, Green, Yellow
constexpr float kRangeFiringLineZ = 3;

}  // namespace

pg::Vec3 rangeSeatStart(pg::Vec3 centre, const game::Seat& seat) {
  return centre + pg::Vec3(rangeLaneX(kRangeSlotOfSeat[static_cast<size_t>(seat.index - 1)]), 0, kRangeFiringLineZ);
}

void buildShootingRangeTargets(pg::Scene& s, game::GameController& gc, pg::Vec3 centre) {
  // The range's points show in the seats' score boxes.
  gc.reflexScoreUIObects = gc.sumoScoreUIObects;
  // One lane per slot across the far side; the targets slide along it.
  const char* colours[] = {"Blue", "Yellow", "Red"};
  for (int slot = 0; slot < 4; ++slot)
    for (int k = 0; k < 3; ++k) {
      const std::string colour = colours[k];
      // Staggered in height, so the nearer ones do not hide the far ones from the line.
      const pg::Vec3 at = centre + pg::Vec3(rangeLaneX(slot), 1.0f + 0.35f * static_cast<float>(2 - k),
                                            -12.0f + 1.2f * static_cast<float>(k));
      // The target stands at its upright pose, turned (0, -180, 0), and falls
      // flat on its back: the disc's face is the object's z, so it faces the line.
      auto* t = s.create("SM_Prop_Targets_" + colour);
      t->transform().setPosition(at);
      t->transform().setEulerAngles({0, -180, 0});
      pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "targetFace", t,
                          {.scale = {1.2f, 0.08f, 1.2f},
                           .eulerAngles = {90, 0, 0},
                           .color = colour == "Blue"     ? pg::Color(0.2f, 0.4f, 0.9f)
                                    : colour == "Yellow" ? pg::Color(0.95f, 0.85f, 0.1f)
                                                         : pg::Color(0.9f, 0.15f, 0.1f)});
      t->addComponent<pg::BoxCollider>()->size = {1.2f, 1.2f, 0.3f};
      auto* target = t->addComponent<game::shootingRangeTargets>();
      target->targetColor = colour;
      target->targetSlot = slot;
      target->GC = &gc;
      auto* slide = t->addComponent<pg::PositionTransition>();
      slide->worldSpace = true;
      slide->from = at + pg::Vec3(-2, 0, 0);
      slide->to = at + pg::Vec3(2, 0, 0);
      slide->duration = 2.0f + 0.5f * static_cast<float>(k);
      slide->style = pg::TransitionStyle::PingPong;
      // Each target starts its slide at a drawn moment, so the lanes do not move in step.
      slide->delay = s.engine().random().range(0.0f, slide->duration);
      slide->ignoreTimeScale = false;
      slide->playForward();
    }
}

}  // namespace scenes
