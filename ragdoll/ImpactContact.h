#pragma once
// On every body part of a ragdoll: turns the part's contacts into game
// effects. Built so far: the one-person maps' finish line, which ends the game
// with this part's seat as the winner. The hazard rules come with the obstacles.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class APRController;
class GameController;

class ImpactContact : public pg::Behaviour {
 public:
  PG_COMPONENT(ImpactContact)

  pg::Ref<APRController> APR_Player;  // on the part's root object, found at creation
  pg::Ref<GameController> GC;         // on "_Scene", outside the menu
  float stunPercent = 0.25f;
  float playerStunTimeDuration = 1.5f;
  float shootForce = 10000;

  void awake() override;
  void onTriggerEnter(pg::Collider& other) override;
};

}  // namespace game
