#pragma once
// The gun rider on a ragdoll's tank object. The match controller switches its
// ammunition indicators off for absent seats; the gun itself comes with its issue.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class CombatController : public pg::Behaviour {
 public:
  PG_COMPONENT(CombatController)

  std::vector<pg::Ref<pg::GameObject>> ammoUIs;

  // The Shooting Range hit's sound hook: the rider has no score clip.
  void scoreTank() {}
};

}  // namespace game
