/*
 * Resolves what a fired round hits and launches the next one. A contact runs through the collision
 * rules; a match explodes the round, which plays the sound, frees the explosion effect and
 * destroys the round, while a numbered seat is also wrecked through its TankController. Firing
 * copies the round waiting under the barrel before sending it off, so the copy becomes the next
 * loaded round.
 */
#include "arena/TankBullet.h"

#include <array>

#include "arena/TankController.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr BulletRules kTankBullet{"Tank", true};
constexpr BulletRules kWarShipShell{"WarShips", false};
// A muzzle flash copy is removed once its effect has played.
constexpr float kFlashSeconds = 0.4f;

// This game's end has been reported: nothing more is destroyed.
bool gameOverFor(const pg::Scene& scene) {
  auto* g = scene.findComponent<GameController>();
  return g && g->endReported();
}

}  // namespace

const BulletRules& TankBullet::hitRules() const { return kTankBullet; }
const BulletRules& WarShipCannon::hitRules() const { return kWarShipShell; }

void TankBullet::remapReferences(const pg::CloneMap& map) {
  map.remap(shootParticle);
  map.remap(s);
}

void TankBullet::onCollisionEnter(const pg::Collision& c) {
  // A contact with a child collider counts against the object that owns the rigidbody, so tags and
  // names are read there.
  pg::GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
  if (!other) return;
  const BulletRules& rules = hitRules();
  // Each rule on its own: one contact that matches two explodes twice.
  if (other->tag == "TankMapCollider") explode();
  if (other->tag == "TankMapDestroyable") {
    explode();
    if (!gameOverFor(scene())) scene().destroy(other);
  }
  if (other->name == "TankBullet") explode();
  if (rules.chainsawExplodes && other->name == "Chainsaw") explode();
  destroySeat(other->name);
}

void TankBullet::destroySeat(const std::string& name) {
  const std::string prefix = std::string(hitRules().seatPrefix) + "_";
  // Exactly one character may follow the prefix: with "Tank_", Tank_3 passes, while Tank_12 and
  // TankBullet do not.
  if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return;
  if (name.back() < '1' || name.back() > '4') return;
  explode();
  auto* o = scene().find(name);
  if (auto* tank = o ? o->getComponent<TankController>() : nullptr) tank->DestroyTank();
}

void TankBullet::explode() {
  bulletBlownUpPlay();
  if (auto* fx = shootParticle.get()) {
    fx->setActive(true);
    // Detached first, since the round is destroyed below and would take a child with it; the
    // effect then lasts 1.2 s.
    fx->transform().setParent(nullptr);
    scene().destroy(fx, kFlashSeconds * 3);
  }
  scene().destroy(&gameObject());
}

void TankBullet::bulletBlownUpPlay() {
  // Muted effects silence the explosion too.
  if (prefs().getInt("effectToggleStatus") != 0) return;
  fx::playOneShot(s ? s.get() : &gameObject(), bulletBlownUp, 1.0f);
}

pg::GameObject* fireLoadedBullet(pg::GameObject& shooter, pg::GameObject* loaded, pg::GameObject* barrel,
                                 pg::GameObject* flash, const Barrel& at, float power) {
  // Handing back the same pointer lets the caller store the result unconditionally.
  if (!loaded || !barrel) {
    pg::logLine(shooter.name, ": no loaded round or barrel to fire");
    return loaded;
  }
  pg::Scene& scene = shooter.scene();
  loaded->setActive(true);
  auto* next = scene.instantiate(*loaded, barrel);
  // onCollisionEnter recognises other rounds by this exact name.
  next->name = "TankBullet";
  next->transform().setLocalScale(at.bulletScale);
  next->transform().setLocalRotation(pg::euler({0, 90, 0}));
  next->transform().setLocalPosition(at.loadedAt);
  // Stays hidden under the barrel until the next shot activates it.
  next->setActive(false);
  if (flash) {
    auto* f = scene.instantiate(*flash, barrel);
    f->transform().setLocalRotation(pg::identityQuat());
    f->transform().setLocalPosition(at.loadedAt);
    f->setActive(true);
    scene.destroy(f, kFlashSeconds);
  }
  // Leaving the barrel keeps the shooter's later turns from carrying the round along.
  loaded->transform().setParent(nullptr);
  // The push alone: where the shooter stands has no part in it.
  if (auto* rb = loaded->getComponent<pg::Rigidbody>())
    rb->addForce(-shooter.transform().forward() * power, pg::ForceMode::Force);
  return next;
}

}  // namespace game
