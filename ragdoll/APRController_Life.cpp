// Stun and death of the ragdoll player: the limp spell with its dizzy marker,
// the deaths by map and cause, and the two respawns that follow a car death.
#include <array>

#include "arena/StealController.h"
#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "minigames/CombatController.h"
#include "minigames/RacingController.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {
void setActive(const pg::Ref<pg::GameObject>& o, bool on) {
  if (auto* g = o.get()) g->setActive(on);
}

StealController* stealOf(const pg::Ref<pg::GameObject>& stealObject) {
  return stealObject ? stealObject->getComponent<StealController>() : nullptr;
}

void lightDeathEffect(const pg::Ref<pg::GameObject>& stealObject) {
  if (auto* steal = stealOf(stealObject)) setActive(steal->deathParticleFX, true);
}

constexpr pg::Vec3 kBlownCarScale{0.9288053f, 1.1774349f, 1.1289698f};
// Has to stay below kCarRespawnSeconds. Both delays start in the same PlayerDead call, so the
// wreck and its wheels are due to go at 1.45 s and the real car returns at 1.5 s, without the two
// standing in one place.
constexpr float kBlownCarSeconds = 1.45f;
constexpr float kCarRespawnSeconds = 1.5f;
constexpr float kRunOverRespawnSeconds = 1.25f;
}  // namespace

// --- stun --------------------------------------------------------------------------------------------

void APRController::ragdollStunned(float stunTime) {
  pg::logLine(gameObject().name, ": Ragdoll Stunned");
  // A new stun replaces the running one: its get-up never comes, its marker goes.
  stopCoroutine("ragdollStunnedNum");
  // The stopped routine can't reach its own clean-up, and the next showDizzyMarker overwrites the
  // handle, so a marker left here would stay with nothing to remove it.
  if (stunMarker_) scene().destroy(stunMarker_.get());
  stunMarker_ = nullptr;
  startCoroutine("ragdollStunnedNum", stunTime);
}

// Goes limp, waits and stands up again. A second hit restarts the whole wait: a 2 s stun hit after
// 1.5 s by another of 2 s ends at 3.5 s.
pg::Routine APRController::ragdollStunnedNum(float stunTime) {
  ActivateRagdoll();
  startNamedRoutine("painSoundsPlayNum");
  showDizzyMarker();
  if (!effectsMuted()) playOneShot(dizzySound, 2);
  // respawnAfterDeath reads this flag to decide who ends the limp state. A run-over player who is
  // back alive at 1.25 s in a 3 s stun is stood up here at 3 s; if the stun ends first, the
  // respawn does it.
  isRagdollStunned = true;
  co_await pg::wait(stunTime);
  isRagdollStunned = false;
  if (stunMarker_) scene().destroy(stunMarker_.get());
  stunMarker_ = nullptr;
  // A player who died during the stun stays a limp body with its fail indicator up.
  if (!isPlayerAlive) co_return;
  if (GC) GC->resetFailIndicatorPlayer(thisPlayerColor);
  DeactivateRagdoll();
  playGetUpSound();
}

// Without a template the stun still runs, just unmarked. The copy goes under the template's own
// parent, which is what makes the template's local position valid for it.
void APRController::showDizzyMarker() {
  auto* tpl = thisSunnedParticle.get();
  if (!tpl) return;
  auto* parent = tpl->transform().parent();
  auto* copy = scene().instantiate(*tpl, pg::Vec3(0, 0, 0), pg::identityQuat(), parent ? &parent->gameObject() : nullptr);
  copy->transform().setLocalPosition(tpl->transform().localPosition());
  copy->setActive(true);
  stunMarker_ = copy;
}

// --- death -------------------------------------------------------------------------------------------

void APRController::applySeatStickRule(bool enabled) {
  const Seat* s = seatByName(thisPlayerColor);
  if (!s) return;
  // In one-person play the other seats are bots without a stick.
  if (s->color != SeatColor::Blue && prefs().getInt("playerCount") == 1) return;
  // With a game controller the stick is switched on the ragdoll it lists for this seat, and a seat
  // without one is skipped; without a controller this object handles its own.
  APRController* holder = GC ? GC->ragdoll(*s) : this;
  if (!holder) return;
  if (enabled)
    holder->enableThisJoystick();
  else
    holder->disableThisJoystick();
}

// The map, cause and party blocks are tested one after the other, not as alternatives, so one call
// can pass through several: being run over on the RunAway map first puts the player out and then
// also starts the respawn.
void APRController::PlayerDead(std::string deadType) {
  const std::string type = prefs().getString("gameType");
  auto failAndShake = [&](bool shake) {
    if (!GC) return;
    GC->failIndicatorPlayer(thisPlayerColor);
    if (shake) GC->ShakeCam();
  };

  // Map block.
  if (type == maps::Combat || type == maps::Tanks) {
    // A rider blows up.
    auto* combat = thisTankPlayerObject ? thisTankPlayerObject->getComponent<CombatController>() : nullptr;
    if (!combat) pg::logLine(gameObject().name, ": rider death without a CombatController; no bars or effects");
    if (combat && combat->combatPlayerLife == 1) {
      combat->redLifeBar(1);
      for (auto& bar : combat->lifeBars) setActive(bar, false);
    }
    isPlayerAlive = false;
    if (combat)
      for (auto& icon : combat->ammoUIs) setActive(icon, false);
    // The upward push is given once per arming: clearing the flag keeps a second death call from
    // adding another 7500 before the flag is set again.
    if (bulletHurtImpactFlag) {
      PlayerForcedBullet({0, 7500, 0});
      bulletHurtImpactFlag = false;
      startNamedRoutine("bulletHurtImpactFlagNum");
    }
    ActivateRagdoll();
    if (combat) {
      setActive(combat->laserParent, false);
      for (auto* fx : {&combat->destroyedParticle_1, &combat->destroyedParticle_2, &combat->deathParticleFX})
        setActive(*fx, true);
    }
    PlayDeadHurtSound();
    if (combat) setActive(combat->tankControlButton, false);
    applySeatStickRule(false);
    failAndShake(true);
  } else if (type == maps::RunAway || type == maps::KnockOut) {
    // The player is out.
    isPlayerAlive = false;
    ActivateRagdoll();
    PlayDeadHurtSound();
    applySeatStickRule(false);
    failAndShake(true);
    if (deadType == "knockOut") lightDeathEffect(thisStealPlayerObj);
  }

  // Cause block.
  if (playerCarMode && deadType == "carDestroyedByChainsaw_") {
    // The car bursts; the rider does not go limp.
    isPlayerAlive = false;
    applySeatStickRule(false);
    PlayDeadHurtSound();
    failAndShake(false);
    auto* car = thisCarPlayerObject.get();
    auto* racing = car ? car->getComponent<RacingController>() : nullptr;
    auto* source = racing ? racing->thisCarBlownModelSource_.get() : nullptr;
    if (!source) {
      pg::logLine(gameObject().name, ": no blown-car model to show");
    } else {
      // The wreck is hung under the car only to take over its place, then freed before the car is
      // switched off so that it no longer depends on it. kBlownCarScale is set while it is a child
      // and so multiplies the car's own scale.
      auto* blown = scene().instantiate(*source, pg::Vec3(0, 0, 0), pg::identityQuat());
      blown->transform().setParent(&car->transform(), false);
      blown->transform().setLocalPosition({0, 0, 0});
      blown->transform().setLocalScale(kBlownCarScale);
      blown->transform().setLocalRotation(car->transform().rotation());
      blown->transform().setParent(nullptr, true);
      car->setActive(false);
      blown->setActive(true);
      for (const char* wheelName : {"Wheel_1", "Wheel_2", "Wheel_3", "Wheel_4"}) {
        auto* wheel = blown->transform().find(wheelName);
        if (!wheel) continue;
        wheel->gameObject().setActive(true);
        // A freed wheel is no longer part of the wreck, so destroying the wreck would miss it;
        // each needs its own timed destroy.
        wheel->setParent(nullptr, true);
        scene().destroy(&wheel->gameObject(), kBlownCarSeconds);
      }
      scene().destroy(blown, kBlownCarSeconds);
    }
    // Only a found car starts the respawn; a missing blown model does not hold it up.
    if (car) startCoroutine("playerDeadCarDestroy", pg::Ref<pg::GameObject>(car));
  } else if (!playerCarMode && deadType == "playerDestroyedByCar_") {
    isPlayerAlive = false;
    applySeatStickRule(false);
    ActivateRagdoll();
    PlayDeadHurtSound();
    failAndShake(false);
    startNamedRoutine("playerDeadPlayerDestroy");
  }

  // Party block.
  if (deadType == "partyMode") {
    isPlayerAlive = false;
    ActivateRagdoll();
    PlayDeadHurtSound();
    failAndShake(true);
    lightDeathEffect(thisStealPlayerObj);
  }
}

// Wraps the raw pointer in a handle before the wait, so a car destroyed in the meantime is skipped
// instead of being switched on.
pg::Routine APRController::playerDeadCarDestroy(pg::GameObject* sourceCar) {
  return respawnAfterDeath(kCarRespawnSeconds, pg::Ref<pg::GameObject>(sourceCar));
}

pg::Routine APRController::playerDeadPlayerDestroy() { return respawnAfterDeath(kRunOverRespawnSeconds, nullptr); }

pg::Routine APRController::respawnAfterDeath(float seconds, pg::Ref<pg::GameObject> car) {
  // A living player must not be reset. This is tested once, before the wait; after that the
  // respawn goes through.
  if (isPlayerAlive) {
    co_await pg::nextFrame();
    co_return;
  }
  co_await pg::wait(seconds);
  if (GC) GC->resetFailIndicatorPlayer(thisPlayerColor);
  resetPlayer();
  isPlayerAlive = true;
  // Back alive means back on its feet, unless a stun still holds it.
  if (isRagdoll && !isRagdollStunned) DeactivateRagdoll();
  applySeatStickRule(true);
  setActive(car, true);
  PlayLocalScoreSound();
  co_await pg::nextFrame();
}

pg::Routine APRController::canRespawnFlagNum() { return rearm(&canRespawnFlag, 0.5f); }

}  // namespace game
