/*
 * Fires a seat's gun, keeps its ammunition and drives the bot seats. A held key runs
 * autoShootNum(), which calls fire() directly, while bots and rapid bursts reach it through
 * autoShoot(). fire() launches the bullet waiting in the barrel, hangs a copy there for the next
 * shot and then has updateAmmoUI() spend a round and start tankAmmoReload(). Firing and reloading
 * share currentAmmoCount. The repeating routines restart themselves by name, so stopping that name
 * ends the chain.
 */
#include "minigames/CombatController.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Transition.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {

constexpr int kFullAmmo = 5;
constexpr float kHoldShotGap = 1.0f;
constexpr float kRapidShotGap = 0.35f;
constexpr pg::Vec3 kMuzzle{0, 0.9f, -2.08f};

bool isGunName(const std::string& name) {
  return name == "Tank_1" || name == "Tank_2" || name == "Tank_3" || name == "Tank_4";
}

bool isRiderMap(const std::string& type) { return type == maps::Combat || type == maps::Tanks; }

void setWheelSpin(pg::GameObject* wheel, bool on) {
  if (!wheel) return;
  if (auto* t = wheel->getComponent<pg::RotationTransition>()) t->setEnabled(on);
}

void setSmoke(pg::GameObject* emitter, const pg::Color* colour, float size) {
  auto* p = emitter ? emitter->getComponent<pg::ParticleSystem>() : nullptr;
  if (!p) return;
  if (colour) p->startColor = *colour;
  p->startSize = size;
}

}  // namespace

// startCoroutine() and stopCoroutine() find routines by these strings, so a name changed here must
// change in each call too.
const pg::RoutineTable* CombatController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("autoShootNum", &CombatController::autoShootNum),
      pg::entry("tankAmmoReload", &CombatController::tankAmmoReload),
      pg::entry("rapidAutoShootNum", &CombatController::rapidAutoShootNum),
      pg::entry("AI__", &CombatController::AI__),
      pg::entry("autoShoot", &CombatController::autoShoot),
      pg::entry("rapidAutoShoot", &CombatController::rapidAutoShoot),
  };
  return &table;
}

GameController* CombatController::gm() const { return GM ? GM.get() : scene().findComponent<GameController>(); }
bool CombatController::riderAlive() const { return thisRootAPRController && thisRootAPRController->isPlayerAlive; }
// Without a match controller the game counts as still running, whereas riderAlive() treats a
// missing ragdoll as dead and so blocks firing.
bool CombatController::gameOver() const {
  auto* g = gm();
  return g && g->gameController_GameOver;
}

void CombatController::play(const std::string& clip, float volume) {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  fx::playOneShot(s ? s.get() : &gameObject(), clip, volume);
}

void CombatController::awake() {
  const float k = tankMode ? 3.0f : 1.85f;
  tankBulletScale = {k, k, k};
  // The range's bot seats shoot too: they read no key there either, so without
  // the fire routine they would never score.
  const std::string type = prefs().getString("gameType");
  // Guns 2 to 4 get the bot routine when the player count is one. The argument 0 leaves the aim
  // where it is for the first shot.
  if ((isRiderMap(type) || type == maps::ShootingRange) && prefs().getInt("playerCount") == 1 &&
      (tankName == "Tank_2" || tankName == "Tank_3" || tankName == "Tank_4"))
    startCoroutine("AI__", 0);
}

// --- the seat's button --------------------------------------------------------------------------------

void CombatController::update() {
  const Seat* seat = seatByName(thisPlayerColor);
  if (!seat) return;
  // A bot seat shoots through its fire routine and aim line, not its key.
  const bool readsKey =
      seat->color == SeatColor::Blue || !thisRootAPRController || !thisRootAPRController->botMode_234Players;
  if (!readsKey) return;
  const int key = prefs().getInt(seat->joystickKey("isPressed"));
  const bool blueTank = seat->color == SeatColor::Blue && tankMode;
  // The second flag latches the press: update() sees the key down frame after frame, and without
  // the flag each of them would start another firing routine.
  if (key == 1 && !autoShootState2) {
    autoShootState = autoShootState2 = true;
    startCoroutine("autoShootNum");
    if (blueTank) setDrivingLook(true);
  }
  // Releasing the key also cuts short the wait between shots, so a new press fires at once, not
  // after the rest of the second.
  if (key == 0) {
    autoShootState = autoShootState2 = false;
    stopCoroutine("autoShootNum");
    if (blueTank) setDrivingLook(false);
  }
}

void CombatController::setDrivingLook(bool driving) {
  for (auto* w : {&tankWheel_Front_Right, &tankWheel_Front_Left, &tankWheel_Rear_Right, &tankWheel_Rear_Left})
    setWheelSpin(w->get(), driving);
  const pg::Color black(0, 0, 0, 1), grey(0.5f, 0.5f, 0.5f, 1);
  const float size = driving ? 0.275f : 0.125f;
  setSmoke(tankWheel_backSmoke_L.get(), driving ? &black : &grey, size);
  setSmoke(tankWheel_backSmoke_R.get(), nullptr, size);
}

pg::Routine CombatController::autoShootNum() {
  // A dead rider or a finished game fires no more, whatever the button says.
  if (!riderAlive() || gameOver()) co_return;
  const std::string type = prefs().getString("gameType");
  // The negative volume means no firing sound: on the other maps the bullet still leaves, but
  // fire() skips the clip.
  fire(type == maps::Combat ? 1.0f : type == maps::Tanks ? 0.5f : -1.0f);
  co_await pg::wait(kHoldShotGap);
  startCoroutine("autoShootNum");
}

// --- shots ----------------------------------------------------------------------------------------------

void CombatController::autoShoot() {
  if (gameOver() || !riderAlive()) return;
  fire(1.0f);
}

void CombatController::fire(float volume) {
  if (currentAmmoCount < 1) {
    play(tankNoAmmo, 1.0f);
    return;
  }
  if (!isGunName(tankName)) return;
  pg::GameObject* loaded = tankBullet.get();
  if (!loaded || !tankBarrel) {
    pg::logLine(gameObject().name, ": no loaded bullet or barrel; the shot is lost");
    return;
  }
  // Activation restarts the bullet's flight clock. The copy is taken while the bullet still sits
  // in the barrel, before the launch force is applied.
  loaded->setActive(true);
  auto* next = scene().instantiate(*loaded, loaded->transform().localPosition(), pg::identityQuat());
  next->name = "TankBullet";
  next->transform().setParent(&tankBarrel->transform(), false);
  next->transform().setLocalScale(tankBulletScale);
  next->transform().setLocalEulerAngles({0, 90, 0});
  next->transform().setLocalPosition(kMuzzle);
  next->setActive(false);
  if (shootParticle) {
    auto* flash = scene().instantiate(*shootParticle, shootParticle->transform().localPosition(), pg::identityQuat());
    flash->transform().setParent(&tankBarrel->transform(), false);
    flash->transform().setLocalRotation(pg::identityQuat());
    flash->transform().setLocalPosition(kMuzzle);
    flash->setActive(true);
    scene().destroy(flash, 1.0f);
  }
  // Leaving the barrel also lets the bullet age: CombatBullet::update() skips one that has a
  // parent, so a stray shot would not be removed.
  loaded->transform().setParent(nullptr, true);
  // Out along the gun's back: the launch is a direction times the power (the
  // gun's position is no part of a force).
  if (auto* body = loaded->getComponent<pg::Rigidbody>())
    body->addForce(-transform().forward() * TankBulletShootPower);
  // From here the copy is the loaded bullet; otherwise the next shot would take the one already in
  // flight.
  tankBullet = next;
  if (volume >= 0) play(tankFiring, volume);
  updateAmmoUI();
}

void CombatController::rapidAutoShoot(int rapidCount) {
  if (riderAlive()) startCoroutine("rapidAutoShootNum", rapidCount);
}

// A count of 3 fires at 0, 0.35 and 0.7 s. Each shot goes through autoShoot(), so a rider who dies
// midway fires no more of the burst.
pg::Routine CombatController::rapidAutoShootNum(int rapidCount) {
  for (int i = 0; i < rapidCount; ++i) {
    if (i > 0) co_await pg::wait(kRapidShotGap);
    autoShoot();
  }
}

// --- bullets and reload -------------------------------------------------------------------------------------

void CombatController::showAmmo(int index, bool shown) {
  if (index < 0 || static_cast<size_t>(index) >= ammoUIs.size()) return;
  if (auto* o = ammoUIs[static_cast<size_t>(index)].get()) o->setActive(shown);
}

// The icon's index is one below the count: at 5 rounds the shot hides icon 4 and leaves 4 rounds.
// An inactive gun spends nothing.
void CombatController::updateAmmoUI() {
  if (!tankActive) return;
  const int n = currentAmmoCount;
  if (n < 1 || n > kFullAmmo) return;
  currentAmmoCount = n - 1;
  showAmmo(n - 1, false);
  // Each shot restarts the reload wait; a shot from full adds one without stopping any.
  if (n < kFullAmmo) stopCoroutine("tankAmmoReload");
  startCoroutine("tankAmmoReload");
}

pg::Routine CombatController::tankAmmoReload() {
  if (!tankActive) co_return;
  if (currentAmmoCount == kFullAmmo) co_await pg::nextFrame();
  co_await pg::wait(tankAmmoReloadSpeed);
  // Read after the wait because shots may have changed the count meanwhile. With 3 rounds it shows
  // icon 3, makes 4 and waits again; at 5 the chain stops.
  const int c = currentAmmoCount;
  if (c >= 0 && c < kFullAmmo) {
    currentAmmoCount = c + 1;
    showAmmo(c, true);
    if (currentAmmoCount < kFullAmmo && tankActive) startCoroutine("tankAmmoReload");
  }
  co_await pg::nextFrame();
}

// --- the bot seats ------------------------------------------------------------------------------------------------

pg::Routine CombatController::AI__(int reAim) {
  // The first shot waits out the countdown.
  if (botStart_321Wait) {
    co_await pg::wait(random().range(4.0f, 5.5f));
    botStart_321Wait = false;
  }
  // Aiming anew means moving the target object to a random spot in the bot area; the ragdoll holds
  // that object as its next target.
  if (reAim == 1 && thisRootAPRController)
    if (auto* target = thisRootAPRController->thisPlayer_nextTarget.get()) {
      const float x = random().range(kBotAreaMinX, kBotAreaMaxX);
      const float z = random().range(kBotAreaMinZ, kBotAreaMaxZ);
      target->transform().setPosition({x, kBotAreaHeight, z});
    }
  if (!gameOver()) autoShoot();
  co_await pg::wait(random().range(1.0f, 1.75f));
  // The draw gives 0 or 1, so about half the later shots come with a new aim. The rider's death or
  // the end of the game breaks the chain.
  if (riderAlive() && !gameOver()) startCoroutine("AI__", random().range(0, 2));
}

// --- hooks for the ragdoll and the match controller ------------------------------------------------------------------

void CombatController::scoreTank() {}

// Lives 1 to 3 map to bars 0 to 2; with other values, a missing bar or no red material nothing
// changes.
void CombatController::redLifeBar(int life) {
  if (life < 1 || life > 3 || static_cast<size_t>(life) > lifeBars.size()) return;
  auto* bar = lifeBars[static_cast<size_t>(life - 1)].get();
  auto* renderer = bar ? bar->getComponent<pg::MeshRenderer>() : nullptr;
  if (renderer && lifeBarRed) renderer->setSharedMaterial(lifeBarRed);
}

}  // namespace game
