/*
 * A collision first goes through the sound checks; on the hazard layer a rule chosen by name may
 * then push or kill the player and set stunPercent, and a random roll against that value decides
 * the stun. stunPercent lasts between hits, so a rule that changes nothing leaves the roll to the
 * chance of an earlier hit. playContactSound comes last because it needs to know whether this hit
 * stunned.
 */
#include "ragdoll/ImpactContact.h"

#include <array>
#include <string_view>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "menu/GameTable.h"
#include "platform/core/Scene.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "ragdoll/APRController.h"
#include "ragdoll/LevelKit.h"
#include "ragdoll/runAwayBall.h"

namespace game {

void ImpactContact::awake() {
  // A reference that is already set wins over the search.
  if (!APR_Player) APR_Player = ragdollOfPart(gameObject());
  if (scene().buildIndex() != kMenuSlot)
    if (auto* o = scene().find("_Scene")) GC = o->getComponent<GameController>();
  // Replaces any value set in the scene.
  stunPercent = 0.25f;
}

void ImpactContact::onTriggerEnter(pg::Collider& other) {
  if (other.gameObject().name != "finishTrigger_1Player_GameOver") return;
  // Several parts of one ragdoll can cross the line; once the game is over the others are ignored.
  if (!GC || !APR_Player || GC->gameController_GameOver) return;
  GC->_GameController_GameEndFunction(APR_Player->thisPlayerColor);
}

void ImpactContact::onCollisionEnter(const pg::Collision& collision) {
  if (!collision.gameObject || !APR_Player) return;
  pg::GameObject& other = *collision.gameObject;
  const int layer = other.layer();
  if (scene().name() == maps::Racing && (layer == 0 || isSeatLayer(layer))) APR_Player->carHitObjectPlayCollider();
  // Separate from the check above: on the racing map a layer 0 contact can set off both sounds.
  if (layer == 0 && APR_Player->canHitCasualSoundPlay) APR_Player->playHitCasualSound();
  if (layer != kHazardLayer) return;
  hazardContact(other);
}

// A hazard acts only on a living, standing player outside the contact sound's
// pause; the pause is what keeps one hit from acting again on the next step.
void ImpactContact::hazardContact(pg::GameObject& hazard) {
  APRController& p = *APR_Player;
  if (!p.canContactSoundPlay || !p.isPlayerAlive || p.isRagdollStunned) return;
  // Must run before the roll, since it may set the chance for this very hit.
  applyHazardRule(hazard);
  bool stunned = false;
  const float r = random().value();
  // Zero is shut out so that a chance of 0 cannot stun. A roll of 0.6 stuns at 0.75 but not at
  // 0.25.
  if (r > 0 && r <= stunPercent) {
    playerStunTimeDuration = random().range(1.0f, 2.25f);
    // Asked again because the rule just applied may have changed the player's state.
    if (!p.isRagdollStunned) {
      p.ragdollStunned(playerStunTimeDuration);
      stunned = true;
    }
  }
  p.playContactSound(stunned);
}

namespace {

// The hazards that push the root, each with its player's one-shot flag and the
// routine that re-arms it.
struct PushRule {
  std::string_view name;
  // The two sliding rows share one flag, so touching top and bottom before it is re-armed gives a
  // single push.
  bool APRController::*flag;
  const char* rearm;
  void (APRController::*push)(pg::Vec3);
  // With the default shootForce a factor of 2 pushes by (0, 0, 20000), along z whatever side was
  // hit.
  float forceFactor;  // times shootForce
};

constexpr std::array<PushRule, 5> kPushRules{{
    {"SlidingObjectColliderTop", &APRController::slidingObjectImpactFlag, "slidingObjectImpactFlagNum",
     &APRController::PlayerForcedSlidingObject, 1},
    {"SlidingObjectColliderBottom", &APRController::slidingObjectImpactFlag, "slidingObjectImpactFlagNum",
     &APRController::PlayerForcedSlidingObject, 1},
    {"PendulumCollider", &APRController::pendulumImpactFlag, "pendulumImpactFlagNum",
     &APRController::PlayerForcedPendulum, 2},
    {"BallPrefab(Clone)", &APRController::giantBallImpactFlag, "giantBallFlagNum",
     &APRController::PlayerForcedGiantBall, 2},
    {"SM_Prop_BoxingGlove_01", &APRController::boxingGloveImpactFlag, "boxingGloveFlagNum",
     &APRController::PlayerForcedBoxingGlove, 2},
}};

constexpr float kPushedStunChance = 0.75f, kPlainStunChance = 0.25f;

}  // namespace

// By the hazard's name, first match. A known name whose condition fails
// changes nothing.
void ImpactContact::applyHazardRule(pg::GameObject& hazard) {
  APRController& p = *APR_Player;
  const std::string& name = hazard.name;
  for (const PushRule& rule : kPushRules) {
    if (name != rule.name) continue;
    if (p.*rule.flag) {
      (p.*rule.push)(pg::Vec3(0, 0, rule.forceFactor * shootForce));
      p.*rule.flag = false;
      p.startCoroutine(rule.rearm);
      stunPercent = kPushedStunChance;
    }
    return;
  }
  if (name == "BallPrefab_2(Clone)") {
    auto* boulder = hazard.getComponent<runAwayBall>();
    // Shares its flag with "BallPrefab(Clone)": a push by either kind blocks the other until the
    // flag is re-armed.
    if (boulder && boulder->canHurt && p.giantBallImpactFlag) {
      p.PlayerForcedGiantBall(pg::Vec3(0, 0, 2 * shootForce));
      p.giantBallImpactFlag = false;
      p.startCoroutine("giantBallFlagNum");
      // With the roll's zero test, this keeps a death from also stunning.
      stunPercent = 0;
      p.PlayerDead("");
      // Cleared before the destroy, so another part that still meets this boulder is not hit by
      // it.
      boulder->canHurt = false;
      scene().destroy(&hazard);
    }
    return;
  }
  if (name == "carDestroyer_") {
    // Kills only a player in a car, while "car_Body" below kills only one on foot.
    if (p.isPlayerAlive && p.playerCarMode && p.carDeadImpactFlag) {
      p.carDeadImpactFlag = false;
      p.startCoroutine("carDeadImpactFlagNum");
      stunPercent = 0;
      p.PlayerDead("carDestroyedByChainsaw_");
    }
    return;
  }
  if (name == "car_Body") {
    if (p.isPlayerAlive && !p.playerCarMode && p.playerDeadImpactFlag) {
      p.playerDeadImpactFlag = false;
      p.startCoroutine("playerDeadImpactFlagNum");
      // Any roll above 0 now stuns, unless the player is stunned already.
      stunPercent = 1;
      p.PlayerDead("playerDestroyedByCar_");
    }
    return;
  }
  // An unlisted hazard ends the raised or zero chance left by an earlier hit on this part.
  stunPercent = kPlainStunChance;
}

}  // namespace game
