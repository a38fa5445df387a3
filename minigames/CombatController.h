#pragma once
// The gun rider on a ragdoll's tank object (Combat and Tanks maps): its lives
// and the objects a hit or a death changes. The match controller switches its
// ammunition indicators off for absent seats; the gun itself comes with its issue.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace pg {
class Material;
}

namespace game {

class CombatController : public pg::Behaviour {
 public:
  PG_COMPONENT(CombatController)

  int combatPlayerLife = 3;
  // Element i stands for life i + 1.
  std::vector<pg::Ref<pg::GameObject>> lifeBars;
  std::shared_ptr<pg::Material> lifeBarRed;
  std::vector<pg::Ref<pg::GameObject>> ammoUIs;
  pg::Ref<pg::GameObject> laserParent;
  pg::Ref<pg::GameObject> destroyedParticle_1, destroyedParticle_2, deathParticleFX;
  pg::Ref<pg::GameObject> tankControlButton;

  // Shows life `life` (1 to 3) as lost; any other count changes no bar.
  void redLifeBar(int life);

  // The Shooting Range hit's sound hook: the rider has no score clip.
  void scoreTank() {}
};

}  // namespace game
