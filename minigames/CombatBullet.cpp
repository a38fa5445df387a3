/*
 * Works out what a flying bullet's contacts do, from sound and hit effect to wounding a rider.
 * onEnable() starts the flight clock and update() removes a stray shot, while onCollisionEnter()
 * looks first at the game type, then at the name of the object hit and last at the root of a
 * ragdoll. A contact that fits none of these leaves the bullet flying. Where the hit effect is
 * shown, it is detached before end() destroys the bullet, and ended_ makes later updates and
 * contacts do nothing.
 */
#include "minigames/CombatBullet.h"

#include <array>
#include <string_view>

#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "minigames/CombatController.h"
#include "minigames/shootingRangeTargets.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {

// Scenery a bullet ends on; the destroyable kinds go with it.
constexpr std::array<std::string_view, 10> kEndsBullet{
    "TankBullet",      "wallColliderBackward", "wallColliderForward", "wallColliderLeft", "wallColliderRight",
    "RopeBoneBackward", "RopeBoneForward",     "RopeBoneLeft",        "RopeBoneRight",    "CombatMapNonDestroyable"};
constexpr std::array<std::string_view, 2> kDestroyedWithBullet{"CombatMapDestroyable", "ObstacleWall"};
constexpr std::array<std::string_view, 4> kRangeWalls{"wallColliderBackward", "wallColliderForward",
                                                      "wallColliderLeft", "wallColliderRight"};
constexpr std::array<std::string_view, 3> kRangeTargets{"SM_Prop_Targets_Blue", "SM_Prop_Targets_Yellow",
                                                        "SM_Prop_Targets_Red"};

// Compares whole names, so a suffix on an object's name is enough to miss.
// CombatController::fire() names each newly loaded bullet TankBullet, which makes it match when
// another bullet strikes it.
template <size_t N>
bool among(const std::string& name, const std::array<std::string_view, N>& list) {
  for (auto n : list)
    if (n == name) return true;
  return false;
}

bool isSeatRoot(const std::string& name) {
  for (const auto& s : seats())
    if (s.playerObjectName() == name) return true;
  return false;
}

}  // namespace

// The gun enables its loaded bullet at the moment of firing, so the clock runs from the launch and
// not from the loading.
void CombatBullet::onEnable() {
  launchedAt_ = time().time();
  ended_ = false;
}

void CombatBullet::update() {
  // The loaded bullet rides in its barrel; only a flying one ages.
  if (ended_ || transform().parent()) return;
  if (time().time() - launchedAt_ > maxFlightSeconds || transform().position().y < lowestHeight) end();
}

void CombatBullet::PlayImpactSound() {
  const std::string type = prefs().getString("gameType");
  if (prefs().getInt("effectToggleStatus") != 0 || impactSounds.empty()) return;
  if (type != maps::Combat && type != maps::Tanks) return;
  const auto& clip = impactSounds[static_cast<size_t>(random().range(0, static_cast<int>(impactSounds.size())))];
  fx::playOneShot(s ? s.get() : &gameObject(), clip, 1.0f);
}

void CombatBullet::bulletBlownUpPlay() {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  fx::playOneShot(s ? s.get() : &gameObject(), bulletBlownUp, 1.0f);
}

// Unparenting keeps the effect alive when the bullet is destroyed, so this has to run before
// end(). The effect lasts 2 s more, and clearing the reference makes a second call do nothing.
void CombatBullet::releaseHitEffect() {
  auto* fxObject = shootParticle.get();
  if (!fxObject) return;
  fxObject->setActive(true);
  fxObject->transform().setParent(nullptr, true);
  scene().destroy(fxObject, 2.0f);
  shootParticle = nullptr;
}

void CombatBullet::end() {
  ended_ = true;
  scene().destroy(&gameObject());
}

void CombatBullet::onCollisionEnter(const pg::Collision& collision) {
  if (ended_ || !collision.gameObject) return;
  pg::GameObject& hit = *collision.gameObject;
  const std::string& n = hit.name;
  const std::string type = prefs().getString("gameType");

  // Each path in this branch returns, so the rules for scenery and riders further down apply to
  // the other maps.
  if (type == maps::ShootingRange) {
    // A miss ends at the range's walls and floor: bouncing and rolling on, it
    // knocked the riders about and fell on other lanes' targets.
    if (among(n, kRangeWalls) || n == "Ground") {
      end();
      return;
    }
    if (!among(n, kRangeTargets)) return;
    auto* target = hit.getComponent<shootingRangeTargets>();
    if (!target || !target->canHitable) return;
    PlayImpactSound();
    releaseHitEffect();
    end();
    target->startCoroutine("HittedNum");
    return;
  }

  auto mapHitSound = [&] {
    if (type == maps::Combat) PlayImpactSound();
    if (type == maps::Tanks) bulletBlownUpPlay();
  };
  if (among(n, kEndsBullet) || among(n, kDestroyedWithBullet)) {
    mapHitSound();
    releaseHitEffect();
    if (among(n, kDestroyedWithBullet)) scene().destroy(&hit);
    end();
    return;
  }
  if (n == "Ground") {
    bulletBlownUpPlay();
    releaseHitEffect();
    end();
    return;
  }
  pg::GameObject& root = hit.transform().root().gameObject();
  if (!isSeatRoot(root.name) || (type != maps::Combat && type != maps::Tanks)) return;
  auto* victim = root.getComponent<APRController>();
  // Within 1.5 s of its last hit the ragdoll lets the bullet pass on.
  if (!victim || !victim->playerCanGetFamageImpactFlag) return;
  PlayImpactSound();
  victim->playerCanGetFamageImpactFlag = false;
  victim->startCoroutine("playerCanGetFamageImpactFlagNum");
  // A stunned or dead victim still stops the bullet and starts the grace time, but takes no harm
  // and shows no hit effect.
  if (!victim->isRagdollStunned && victim->isPlayerAlive) {
    releaseHitEffect();
    auto* gun = victim->thisTankPlayerObject ? victim->thisTankPlayerObject->getComponent<CombatController>() : nullptr;
    // A victim without a gun counts as having one life. With 2 lives left the hit wounds; with 1
    // it kills, and the shooter's ragdoll plays the score sound.
    const int lives = gun ? gun->combatPlayerLife : 1;
    if (lives < 2) {
      victim->PlayerDead("combatBullet");
      if (thisParent) thisParent->PlayScoreSound();
    } else {
      victim->playerHitByBullet(collision.contacts.empty() ? transform().position() : collision.contacts[0].point);
    }
  }
  end();
}

}  // namespace game
