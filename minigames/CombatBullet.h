#pragma once
// A rider gun's bullet: what its contacts do. On the Combat and Tanks maps it
// ends on walls and props (destroying the destroyable ones) and wounds or kills
// the ragdoll it hits; in the shooting range only range targets count. A bullet
// that misses everything is removed once it falls below the arena or has flown
// for ten seconds, so stray shots do not pile up.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class APRController;

class CombatBullet : public pg::Behaviour {
 public:
  PG_COMPONENT(CombatBullet)

  pg::Ref<pg::GameObject> shootParticle;  // the hit effect, a child released where the bullet ends
  pg::Ref<APRController> thisParent;      // the shooting seat's ragdoll
  pg::Ref<pg::GameObject> s;              // the object with the bullet's audio source
  std::string bulletBlownUp = "bulletBlownUp";
  std::vector<std::string> impactSounds{"bulletImpact_1", "bulletImpact_2"};
  float maxFlightSeconds = 10;
  float lowestHeight = -30;

  void onEnable() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& collision) override;

  void PlayImpactSound();
  void bulletBlownUpPlay();

 private:
  void releaseHitEffect();
  void end();
  double launchedAt_ = 0;
  bool ended_ = false;
};

}  // namespace game
