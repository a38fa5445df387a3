/*
 * Puts the tank and warship duels together from primitives, the arena first and then one seat at a
 * time. The header's buildDuelSeats creates and places a seat's object and adds its controller;
 * dressDuelSeat then adds body, parts and button and stores them in the controller's fields. Tube,
 * round and muzzle flash hang on the barrel, so they turn with it. Rounds and effects are built
 * switched off. The match controller's button panel must exist before a seat is dressed.
 */
#include "scenes/arena/DuelArena.h"

#include <array>
#include <cmath>

#include "arena/TankBullet.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Sprite.h"
#include "scenes/prefabs/HudWidgets.h"

namespace scenes::arena {

namespace {

// `at` and `size` are in the parent's space, so they grow with the parent's scale. No collider is
// added, so an effect blocks nothing.
pg::GameObject* effect(pg::Scene& s, const char* name, pg::GameObject* parent, pg::Vec3 at, float size,
                       pg::Color color) {
  auto* o = pg::createPrimitive(s, pg::PrimitiveType::Sphere, name, parent,
                                {.position = at, .scale = {size, size, size}, .color = color,
                                 .shading = pg::Shading::Transparent});
  o->setActive(false);
  return o;
}

}  // namespace

void buildDuelArena(pg::Scene& s, const DuelLook& look) {
  // The top lies at y = -0.5, the centre at -1 plus half the height. A seat starts at y = 0 with a
  // collider 1 high, so it just rests on it. The extra 4 carries the floor out to the walls' outer
  // faces.
  auto* floor = pg::createPrimitive(s, pg::PrimitiveType::Box, "TankMapFloor", nullptr,
                                    {.position = {0, -1, 0}, .scale = {2 * kDuelHalfX + 4, 1, 2 * kDuelHalfZ + 4},
                                     .color = look.floor});
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
  floor->tag = "TankMapCollider";
  floor->addComponent<pg::BoxCollider>();
  // Thick walls: a round covers a unit a physics step.
  struct Side {
    pg::Vec3 centre, size;
  };
  // Inner faces sit exactly on the half sizes: the +x wall is centred at 29 and 2 thick, so it
  // covers 28 to 30. The x walls close the corners and the z walls fit between them.
  const std::array<Side, 4> sides{{{{kDuelHalfX + 1, 0.5f, 0}, {2, 3, 2 * kDuelHalfZ + 4}},
                                   {{-kDuelHalfX - 1, 0.5f, 0}, {2, 3, 2 * kDuelHalfZ + 4}},
                                   {{0, 0.5f, kDuelHalfZ + 1}, {2 * kDuelHalfX, 3, 2}},
                                   {{0, 0.5f, -kDuelHalfZ - 1}, {2 * kDuelHalfX, 3, 2}}}};
  for (const Side& side : sides) buildWall(s, "TankMapWall", side.centre, side.size, look.walls)->tag = "TankMapCollider";
  // Cover in the middle: two fixed blocks and crates a round breaks.
  for (float x : {-8.0f, 8.0f}) buildWall(s, "TankMapBlock", {x, 0.5f, 0}, {2, 3, 6}, look.walls)->tag = "TankMapCollider";
  // Each crate has a partner straight across the middle, (-14, 5) with (14, -5), so seats in
  // opposite corners meet the same cover.
  for (pg::Vec3 at : {pg::Vec3{0, 0, 8}, pg::Vec3{0, 0, -8}, pg::Vec3{-14, 0, 5}, pg::Vec3{14, 0, -5}})
    buildWall(s, "TankMapCrate", at, {1.6f, 1.6f, 1.6f}, pg::Color(0.6f, 0.42f, 0.22f))->tag = "TankMapDestroyable";
}

pg::GameObject* buildLoadedRound(pg::Scene& s, pg::GameObject* barrel, pg::Vec3 at, bool shell) {
  auto* round = s.create("TankBullet", barrel);
  round->transform().setLocalPosition(at);
  // A yaw of 90 lays the round's own +x along the barrel's -z, the way the tube points.
  round->transform().setLocalEulerAngles({0, 90, 0});
  // The scale reaches collider and children: the ball is 0.24 * 2.5 = 0.6 across and the
  // collider's radius 0.12 * 2.5 = 0.3, so they match.
  round->transform().setLocalScale({2.5f, 2.5f, 2.5f});
  pg::createPrimitive(s, pg::PrimitiveType::Sphere, "Round", round,
                      {.scale = {0.24f, 0.24f, 0.24f}, .color = pg::Color(0.15f, 0.15f, 0.15f)});
  auto* rb = round->addComponent<pg::Rigidbody>();
  rb->setMass(1);
  rb->setUseGravity(false);
  round->addComponent<pg::SphereCollider>()->radius = 0.12f;
  round->addComponent<pg::AudioSource>();
  game::TankBullet* hit = shell ? round->addComponent<game::WarShipCannon>() : round->addComponent<game::TankBullet>();
  hit->shootParticle = effect(s, "bulletExplosion", round, {}, 0.6f, pg::Color(1, 0.55f, 0.1f, 0.8f));
  round->setActive(false);
  return round;
}

pg::GameObject* buildMuzzleFlash(pg::Scene& s, pg::GameObject* barrel, pg::Vec3 at) {
  return effect(s, "shootParticle", barrel, at, 0.7f, pg::Color(1, 0.9f, 0.3f, 0.8f));
}

void dressDuelSeat(pg::Scene& s, game::GameController& gc, game::TankController& c, const game::Seat& seat,
                   const DuelLook& look, bool shellRounds) {
  auto* o = &c.gameObject();
  o->setLayer(seat.layer);
  auto* rb = o->addComponent<pg::Rigidbody>();
  rb->setMass(5);
  rb->setDrag(3);
  rb->setAngularDrag(3);
  o->addComponent<pg::BoxCollider>()->size = {2, 1, 3};
  o->addComponent<pg::AudioSource>();
  pg::createPrimitive(s, pg::PrimitiveType::Box, "Hull", o, {.scale = {2, 0.8f, 3}, .color = look.hull});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "Turret", o,
                      {.position = {0, 0.6f, 0.2f}, .scale = {1.2f, 0.5f, 1.4f}, .color = seat.rgb});
  auto* barrel = s.create("tankBarrel", o);
  // An empty pivot over the hull's centre. The tube on it runs from z = -0.5 to -2.3, so it sticks
  // out 0.8 past the hull's edge at -1.5.
  barrel->transform().setLocalPosition({0, 0.6f, 0});
  pg::createPrimitive(s, pg::PrimitiveType::Box, "BarrelTube", barrel,
                      {.position = {0, 0, -1.4f}, .scale = {0.25f, 0.25f, 1.8f}, .color = seat.rgb});

  c.GM = &gc;
  // The object needs its final name, such as "Tank_1", before this call.
  c.tankName = o->name;
  c.thisPlayerColor = std::string(seat.name);
  c.m_Rigidbody = rb;
  c.tankBarrel = barrel;
  c.bulletPrefab = buildLoadedRound(s, barrel, game::TankController::kLoadedAt, shellRounds);
  c.shootParticle = buildMuzzleFlash(s, barrel, game::TankController::kLoadedAt + pg::Vec3{0, 0, 0.25f});
  c.deathParticleFX = effect(s, "deathParticleFX", o, {0, 1, 0}, 3, pg::Color(0.3f, 0.3f, 0.3f, 0.7f));
  c.destroyedParticle_1 = effect(s, "destroyedParticle_1", o, {0, 1.5f, 0}, 2, pg::Color(1, 0.4f, 0.1f, 0.8f));
  c.destroyedParticle_2 = effect(s, "destroyedParticle_2", o, {0, 2, 0}, 1.4f, pg::Color(1, 0.8f, 0.2f, 0.8f));
  c.arrowIndicatorObj = pg::createPrimitive(s, pg::PrimitiveType::Sphere, "arrowIndicator", o,
                                            {.position = {0, 2, 0}, .scale = {0.5f, 0.5f, 0.5f}, .color = seat.rgb,
                                             .shading = pg::Shading::Unlit});
  c.s = o;
  c.st = o;
  auto* button = buildSeatButton(s, gc, c, seat);
  // The icons stand at x = -60, -30, 0, 30 and 60 in the button's space and are pushed in the
  // order of their names.
  for (int i = 0; i < 5; ++i)
    c.ammoUIs.push_back(hud::sprite(s, "ammoUI_" + std::to_string(i + 1), button,
                                    {-60.0f + 30.0f * static_cast<float>(i), 100, 0}, "seatButtonDot", {22, 22},
                                    pg::Color(1, 0.8f, 0.2f)));
  // Only seat 1's button is stored, and only if the list already has a slot to overwrite.
  if (seat.index == 1 && !gc.SumoObjects.empty()) gc.SumoObjects[0] = button;
}

}  // namespace scenes::arena
