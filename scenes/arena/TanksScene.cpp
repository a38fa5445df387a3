// "Tanks": four tanks in a walled arena with crates, two chainsaws and the
// turret "Gunner_" on the west wall firing along the middle line.
#include "arena/GunnerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Primitives.h"
#include "scenes/arena/DuelArena.h"
#include "scenes/prefabs/SawBlade.h"

namespace scenes::arena {

namespace {

constexpr DuelLook kTanks{"Tank", pg::Color(0.55f, 0.6f, 0.4f), pg::Color(0.4f, 0.38f, 0.34f),
                          pg::Color(0.3f, 0.34f, 0.22f)};

void buildTurret(pg::Scene& s, game::GameController& gc) {
  // Its back (its barrel) points east along z = 0, where no tank starts.
  auto* turret = s.create("Gunner_");
  turret->transform().setPosition({-kDuelHalfX + 0.5f, 0, 0});
  turret->transform().setEulerAngles({0, -90, 0});
  turret->addComponent<pg::AudioSource>();
  pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "GunnerBase", turret,
                      {.position = {0, 0.5f, 0}, .scale = {1.4f, 0.5f, 1.4f}, .color = pg::Color(0.25f, 0.25f, 0.28f)});
  auto* barrel = s.create("tankBarrel", turret);
  pg::createPrimitive(s, pg::PrimitiveType::Box, "BarrelTube", barrel,
                      {.position = {0, 0.9f, -1}, .scale = {0.3f, 0.3f, 1.6f}, .color = pg::Color(0.15f, 0.15f, 0.15f)});
  auto* g = turret->addComponent<game::GunnerController>();
  g->GM = &gc;
  g->tankBarrel = barrel;
  g->bulletPrefab = buildLoadedRound(s, barrel, game::GunnerController::kLoadedAt, false);
  g->shootParticle = buildMuzzleFlash(s, barrel, game::GunnerController::kLoadedAt);
  g->s = turret;
}

}  // namespace

void buildTanksScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{0, 42, 26}, {58, 180, 0}});
  buildDuelArena(s, kTanks);
  // Named, not tagged: a tank that touches one is wrecked, a round that does explodes once.
  for (float x : {-4.0f, 4.0f})
    addSawBlade(s, *buildWall(s, "Chainsaw", {x, 0, 12}, {1.4f, 1, 1.4f}, pg::Color(0.8f, 0.1f, 0.1f)));
  buildTurret(s, gc);
  buildDuelSeats<game::TankController>(s, gc, kTanks, gc.Tank_C, false);
}

}  // namespace scenes::arena
