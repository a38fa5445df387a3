/*
 * Drives a tank or warship seat from one button, pressed by a player or by the bot routine. A
 * press switches the seat from turning to driving, flips the next turn's direction and fires if a
 * round is left; a release switches back to turning. The physics step reads those flags, while
 * named routines refill the magazine and repeat the engine sound. tankActive gates nearly all of
 * it: once a wreck clears it, movement, upright correction, firing and reloading stop, and only
 * the thrown body still moves.
 */
#include "arena/TankController.h"

#include <cmath>

#include "arena/TankBullet.h"
#include "match/BotFactors.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

//                          control key                   walk  saw    devKey wreck  botWait
constexpr DuelRules kTank{"Tanks_JoystickController", 0.5f, true, true, false, false};
constexpr DuelRules kWarShip{"WarShips_JoystickController", 0.15f, false, false, true, true};

// A bot's reload wait by difficulty; every bot drives at 13.
constexpr float kBotReload[3] = {1.25f, 1.0f, 0.25f};
constexpr float kBotSpeed = 13;

}  // namespace

const DuelRules& TankController::duel() const { return kTank; }
const DuelRules& WarShipController::duel() const { return kWarShip; }

// Routines are started and stopped by these names throughout the file, so renaming one means
// changing its entry and those calls together.
const pg::RoutineTable* TankController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("AI_", &TankController::AI_), pg::entry("TankMoveSound", &TankController::TankMoveSound),
      pg::entry("tankAmmoReload", &TankController::tankAmmoReload),
      pg::entry("moveTank", &TankController::moveTank), pg::entry("stopTank", &TankController::stopTank)};
  return &table;
}

void TankController::remapReferences(const pg::CloneMap& map) {
  for (auto& icon : ammoUIs) map.remap(icon);
  for (auto* r : {&bulletPrefab, &tankBarrel, &shootParticle, &destroyedParticle_1, &destroyedParticle_2, &s})
    map.remap(*r);
}

void TankController::start() {
  if (!m_Rigidbody) m_Rigidbody = gameObject().getComponent<pg::Rigidbody>();
  prefs().setInt(duel().controlKey, 1);
}

void TankController::update() {
  FigureController::update();
  if (duel().developerKey && tankName == "Tank_1" && pg::Input::of(engine()).getDevKeyDown(pg::Key::A))
    DestroyTank();
}

void TankController::fixedUpdate() {
  auto* rb = m_Rigidbody.get();
  if (!tankActive || !rb) return;
  const float dt = time().fixedDeltaTime();
  if (rotateAvailable) {
    const pg::Quat step = pg::euler(TankRotationSpeed * dt);
    // Turns about the body's own axes: at 75 degrees a second, a 0.02 s step adds 1.5 degrees one
    // way, and the inverse takes the same amount the other way.
    rb->moveRotation(rb->rotation() * (rotateDirection ? step : glm::inverse(step)));
  } else {
    // A positional move: driving stops the instant the button is up.
    rb->movePosition(rb->position() - transform().forward() * TankForwardSpeed * dt);
  }
}

void TankController::lateUpdate() {
  // A wreck is left alone so that it can tumble; a live seat is held at height 0 and keeps only
  // its heading. A forward of (1, 0, 0) gives atan2(1, 0), a heading of 90 degrees.
  if (!tankActive) return;
  const pg::Vec3 p = transform().position();
  const pg::Vec3 f = transform().forward();
  transform().setPosition({p.x, 0, p.z});
  transform().setRotation(pg::euler({0, std::atan2(f.x, f.z) * 180.0f / 3.14159265f, 0}));
}

void TankController::onCollisionEnter(const pg::Collision& c) {
  pg::GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
  if (duel().chainsawKills && other && other->name == "Chainsaw") DestroyTank();
}

void TankController::moveTank() {
  if (!playing()) return;
  auto* g = gm();
  if (g && g->isTutorialOpen) g->clickTutorialDone(thisPlayerColor);
  // Set before the sound routine starts, because that routine quits while turning is allowed.
  rotateAvailable = false;
  rotateDirection = !rotateDirection;
  if (currentAmmoCount >= 1) {
    // The returned round must replace the fired one here, or the next press would push the round
    // already in flight.
    bulletPrefab = fireLoadedBullet(gameObject(), bulletPrefab.get(), tankBarrel.get(), shootParticle.get(),
                                    {kLoadedAt, tankBulletScale}, TankBulletShootPower);
    playEffect(tankFiring, 1.0f, s.get());
    updateAmmoUI();
    startCoroutine("TankMoveSound");
  }
  // Every press recoils, an empty magazine too; the push alone, not the position.
  if (auto* rb = m_Rigidbody.get()) rb->addForce(transform().forward() * TankShootBackForce, pg::ForceMode::Force);
}

void TankController::stopTank() {
  // A wreck ignores the release, so it never goes back to turning.
  if (!tankActive) return;
  rotateAvailable = true;
  stopCoroutine("TankMoveSound");
}

void TankController::showAmmo() {
  // Icons light from the front: with 3 rounds, icons 0 to 2 show. A wreck shows none.
  for (size_t i = 0; i < ammoUIs.size(); ++i)
    if (auto* icon = ammoUIs[i].get()) icon->setActive(tankActive && static_cast<int>(i) < currentAmmoCount);
}

void TankController::updateAmmoUI() {
  if (!tankActive || currentAmmoCount < 1 || currentAmmoCount > 5) return;
  --currentAmmoCount;
  showAmmo();
  // Each shot restarts the reload wait.
  stopCoroutine("tankAmmoReload");
  // Stopping first leaves one reload chain running, so quick shots don't add up to faster refills.
  startCoroutine("tankAmmoReload");
}

pg::Routine TankController::tankAmmoReload() {
  if (!tankActive) {
    co_await pg::nextFrame();
    co_return;
  }
  if (currentAmmoCount == 5) co_await pg::nextFrame();
  co_await pg::wait(tankAmmoReloadSpeed);
  if (tankActive && currentAmmoCount >= 0 && currentAmmoCount <= 4) {
    ++currentAmmoCount;
    showAmmo();
  }
  // Each pass adds one round and starts the next until the magazine is full: from 2 it goes to 3
  // and 4, and at 5 the chain ends.
  if (tankActive && currentAmmoCount >= 1 && currentAmmoCount <= 4) startCoroutine("tankAmmoReload");
  co_await pg::nextFrame();
}

pg::Routine TankController::TankMoveSound() {
  // This check ends the loop after a wreck, since DestroyTank doesn't stop the routine itself.
  if (!tankActive || rotateAvailable) {
    co_await pg::nextFrame();
    co_return;
  }
  const bool bot = isAI() && thisPlayerColor != "Blue";
  // Bots play the clip at most once per 0.25 s, so rapid presses don't stack engine sounds; a
  // skipped clip still waits its full length before the next try.
  if (!bot || now() - lastButtonClick3 >= 0.25f) {
    playEffect(tankWalkSound, duel().walkVolume);
    if (bot) lastButtonClick3 = now();
  }
  co_await pg::wait(fx::clipLength(tankWalkSound));
  startCoroutine("TankMoveSound");
  co_await pg::nextFrame();
}

void TankController::DestroyTank() {
  // A second hit on a wreck, or one after the game's end, stops here, so the score sound and fail
  // indicator don't repeat.
  if (!playing()) return;
  auto* g = gm();
  if (g) g->clickTutorialDead(thisPlayerColor);
  // Cleared before the push so that lateUpdate no longer flattens the body, and before showAmmo so
  // that the icons go dark.
  tankActive = false;
  auto& r = random();
  if (auto* rb = m_Rigidbody.get()) {
    rb->addForce({static_cast<float>(r.range(-200, 200)), 350, static_cast<float>(r.range(-200, 200))},
                 pg::ForceMode::Force);
    rb->addTorque({static_cast<float>(r.range(-200, 200)), static_cast<float>(r.range(-200, 200)),
                   static_cast<float>(r.range(-200, 200))},
                  pg::ForceMode::Force);
  }
  for (auto* o : {destroyedParticle_1.get(), destroyedParticle_2.get(), deathParticleFX.get()})
    if (o) o->setActive(true);
  playEffect(tankBlownUp, 1.0f, s.get());
  scoreTank();
  if (duel().wreckLosesCollider)
    if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(false);
  dimButton();
  showAmmo();
  if (g) {
    g->failIndicatorPlayer(thisPlayerColor);
    g->ShakeCam();
  }
}

void TankController::scoreTank() { playEffect(scoreTankSound, 1.0f); }

pg::Routine TankController::AI_() {
  auto* g = gm();
  // Before the start, or once wrecked, the bot only polls again every 0.1 to 0.4 s until the game
  // ends.
  if (!tankActive || !g || !g->GAMESTARTED_ || gameOver()) {
    co_await pg::wait(random().range(0.1f, 0.4f));
    // After the game's end the bot stops for good.
    if (!gameOver()) startCoroutine("AI_");
    co_return;
  }
  const int status = prefs().getInt("currentSelectedBots_Status");
  // A stored value outside 0 to 2 leaves reload and speed as they were and skips the reaction
  // wait.
  if (status >= 0 && status <= 2) {
    tankAmmoReloadSpeed = kBotReload[status];
    TankForwardSpeed = kBotSpeed;
    co_await pg::wait(random().range(botRandomFactor(prefs(), "const_Bot_RandomFactor_0_5"),
                                     botRandomFactor(prefs(), "const_Bot_RandomFactor_1_25")) *
                      g->constBot_Easy_MultipleFactor);
  }
  if (duel().botFirstWait) co_await pg::wait(random().range(0.5f, 1.5f));
  // The aiming wait is capped by kMaxChargeHold, so a bot that never lines up still presses.
  auto& r = random();
  // Turning on, the bot holds its first press (a shot) until its barrel points at a tank.
  for (float held = 0; held < kMaxChargeHold && tankActive && !facingAnOpponent(-transform().forward(), kBarrelMiss);
       held += kAimStep)
    co_await pg::wait(kAimStep);
  // Waits may outlast the tank or the game; moveTank checks both itself, so a late press does
  // nothing.
  moveTank();
  co_await pg::wait(r.range(0.5f, 2.5f));
  stopTank();
  // After the first press comes one of three follow-ups: a quick double press, a possible single
  // long one, or a possible burst of three. Each press flips the turn, so two restore the previous
  // direction, while one or three reverse it.
  switch (r.range(0, 3)) {
    case 0:
      moveTank();
      co_await pg::wait(r.range(0.2f, 0.5f));
      stopTank();
      moveTank();
      co_await pg::wait(r.range(0.1f, 0.25f));
      stopTank();
      break;
    case 1:
      if (const int d = r.range(0, 100); d >= 1 && d <= 35) {
        moveTank();
        co_await pg::wait(r.range(0.5f, 2.5f));
        stopTank();
      }
      break;
    default:
      if (const int d = r.range(0, 100); d >= 1 && d <= 65)
        for (int i = 0; i < 3; ++i) {
          moveTank();
          co_await pg::wait(r.range(0.1f, 0.5f));
          stopTank();
        }
      break;
  }
  co_await pg::wait(r.range(0.25f, 1.5f));
  co_await pg::wait(r.range(0.1f, 0.4f));
  // Starting afresh instead of looping makes each pass reread the wreck, game-end and difficulty
  // state.
  startCoroutine("AI_");
}

}  // namespace game
