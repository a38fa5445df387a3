#include "scenes/prefabs/RagdollFightKit.h"

#include <array>
#include <memory>
#include <string>

#include "arena/StealController.h"
#include "match/MatchMaps.h"
#include "minigames/CombatController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/HudWidgets.h"
#include "scenes/minigames/RiderGunMaps.h"

namespace scenes {

namespace {

namespace m = game::maps;

struct RagdollSceneFlags {
  std::string_view scene;
  bool canPunch2;
  bool canBodyBend;
  bool reach;  // both reach flags
};
// Fists where shoving others off is the game; arms held out where hands catch
// chickens; every mini-game map bends, so its sway, start bend and tickle show.
// (Combat's riders fight with their guns.)
constexpr std::array<RagdollSceneFlags, 2> kFlagExceptions{{
    {m::KnockOut, true, true, false},
    {m::Chicken, false, true, true},
}};

// A one-shot burst that plays each time its object is switched on.
pg::GameObject* burst(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Color colour) {
  auto* o = s.create(name, parent);
  auto* ps = o->addComponent<pg::ParticleSystem>();
  ps->looping = false;
  ps->duration = 1;
  ps->startLifetime = 0.9f;
  ps->startSpeed = 6;
  ps->startSize = 0.35f;
  ps->variation = 0.4f;
  ps->rateOverTime = 0;
  ps->burstCount = 40;
  ps->shape = pg::ParticleShape::Sphere;
  ps->gravityModifier = 0.4f;
  ps->startColor = colour;
  ps->endColor = pg::Color(0.3f, 0.3f, 0.3f, 0);
  ps->simulationSpace = pg::SimulationSpace::World;
  o->setActive(false);
  return o;
}

}  // namespace

void applyRagdollSceneFlags(game::APRController& apr, std::string_view sceneName) {
  apr.canBodyBend = m::isMiniGame(sceneName);
  for (const auto& row : kFlagExceptions) {
    if (row.scene != sceneName) continue;
    apr.canPunch2 = row.canPunch2;
    apr.canBodyBend = row.canBodyBend;
    apr.reachLeftFlag = apr.reachRightFlag = row.reach;
  }
}

pg::GameObject* buildCombatRider(pg::Scene& s, const game::Seat& seat, game::APRController& apr) {
  // The rider rides on the root, so its bars, laser and effects follow the body.
  // The gun faces back along the root: its bullets leave along its negative forward axis.
  pg::GameObject* root = apr.Root.get();
  auto* tank = s.create("Tank_" + std::to_string(seat.index), root ? root : &apr.gameObject());
  tank->transform().setLocalEulerAngles({0, 180, 0});
  auto* combat = tank->addComponent<game::CombatController>();
  // Each seat's rounds sit in a row under its own score box, so the four rows
  // neither cover one another nor leave the score band.
  auto* under = s.find("scoreBacking_" + std::string(seat.name));
  if (!under) under = s.find("UI Root");
  for (int i = 0; i < 5; ++i) {
    auto* ammo = hud::sprite(s, "ammo_" + std::string(seat.name) + "_" + std::to_string(i + 1), under,
                             {-32.0f + 16.0f * i, -46.0f, 0}, "ammo", {12, 24}, seat.rgb);
    combat->ammoUIs.push_back(ammo);
  }
  // Three lives over the head, in the seat's colour; a lost one turns red.
  auto lifeColour = std::make_shared<pg::Material>(seat.rgb);
  for (int i = 0; i < 3; ++i) {
    auto* bar = pg::createPrimitive(s, pg::PrimitiveType::Box, "lifeBar_" + std::to_string(i + 1), tank,
                                    {.position = {0.35f - 0.35f * i, 2.1f, 0}, .scale = {0.3f, 0.12f, 0.12f}},
                                    lifeColour);
    combat->lifeBars.push_back(bar);
  }
  combat->lifeBarRed = std::make_shared<pg::Material>(pg::Color(0.85f, 0.08f, 0.08f));
  combat->laserParent = s.create("laserParent", tank);
  combat->destroyedParticle_1 = burst(s, "destroyedParticle_1", tank, pg::Color(1, 0.6f, 0.1f));
  combat->destroyedParticle_2 = burst(s, "destroyedParticle_2", tank, pg::Color(0.3f, 0.3f, 0.3f));
  combat->deathParticleFX = burst(s, "deathParticleFX", tank, pg::Color(1, 0.9f, 0.3f));
  apr.thisTankPlayerObject = tank;
  armRiderGun(s, seat, *combat, apr);
  return tank;
}

void buildRagdollMapObjects(pg::Scene& s, std::string_view sceneName) {
  if (sceneName == m::Racing || sceneName == m::MotoCross || sceneName == m::MonsterTrucks)
    s.create("Racing_SoundSource")->addComponent<pg::AudioSource>()->playOnAwake = false;
}

void buildStealDeathEffect(pg::Scene& s, game::StealController& steal) {
  steal.deathParticleFX = burst(s, "deathParticleFX", &steal.gameObject(), pg::Color(1, 1, 1));
}

}  // namespace scenes
