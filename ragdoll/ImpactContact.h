#pragma once
// On every body part of a ragdoll: turns the part's contacts into game
// effects: the one-person maps' finish line, contact sounds, the level kit's
// hazard pushes, deaths by cars, chainsaws and run-away boulders, and random
// stuns whose chance each part keeps for itself.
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

  static constexpr int kHazardLayer = 18;

  void awake() override;
  void onTriggerEnter(pg::Collider& other) override;
  void onCollisionEnter(const pg::Collision& collision) override;

 private:
  void hazardContact(pg::GameObject& hazard);
  void applyHazardRule(pg::GameObject& hazard);
};

}  // namespace game
