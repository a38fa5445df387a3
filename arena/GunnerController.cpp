/*
 * Fires a gun on a timer: start launches gunnerShootNum, which shoots, waits and starts itself
 * again by name, so that name must stay in the routine table.
 */
#include "arena/GunnerController.h"

#include "arena/TankBullet.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/input/Input.h"

namespace game {

const pg::RoutineTable* GunnerController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("gunnerShootNum", &GunnerController::gunnerShootNum),
                                      pg::entry("gunnerShoot", &GunnerController::gunnerShoot)};
  return &table;
}

void GunnerController::remapReferences(const pg::CloneMap& map) {
  // The objects a shot uses are listed here so that a cloned gun can refer to its own barrel,
  // round and sound source.
  for (auto* r : {&bulletPrefab, &tankBarrel, &shootParticle, &s, &st}) map.remap(*r);
}

void GunnerController::start() { startCoroutine("gunnerShootNum"); }

void GunnerController::update() {
  if (gameObject().name == "Gunner_" && pg::Input::of(engine()).getDevKeyDown(pg::Key::A)) gunnerShoot();
}

void GunnerController::gunnerShoot() {
  // The result replaces bulletPrefab, so the next shot passes on whatever this one returned.
  bulletPrefab = fireLoadedBullet(gameObject(), bulletPrefab.get(), tankBarrel.get(), shootParticle.get(),
                                  {kLoadedAt, tankBulletScale}, TankBulletShootPower);
  // The firing clip plays only while the stored toggle is 0, on s if set, otherwise on the gun.
  if (prefs().getInt("effectToggleStatus") == 0) fx::playOneShot(s ? s.get() : &gameObject(), tankFiring, 1.0f);
}

pg::Routine GunnerController::gunnerShootNum() {
  // The shot comes before the wait, so the first round leaves without delay.
  gunnerShoot();
  co_await pg::wait(2.0f);
  startCoroutine("gunnerShootNum");
}

}  // namespace game
