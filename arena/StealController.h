#pragma once
// The seat object "Steal_1" … "Steal_4" under each ragdoll. Its child "HudText"
// carries the seat's floating text. The Steal games' own play comes with their issue.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class StealController : public pg::Behaviour {
 public:
  PG_COMPONENT(StealController)
  const pg::RoutineTable* routineTable() const override;

  // Lit when this seat's ragdoll is knocked out or falls on the party board.
  pg::Ref<pg::GameObject> deathParticleFX;

  // The push-car bot of seats 2-4 in one-person play (not built yet: logs).
  pg::Routine _234Players_AI_();

  // The seat's audio source object; its own object when empty.
  pg::Ref<pg::GameObject> st;
  std::string scoreSumoSound = "scoreSumoSound", hurtSound = "hurtSound";
  // Quieter in Seed and GiftPack, where points come thick and fast.
  void scoreSumo();
  void playScoreRestaurantNeg();

 private:
  void playEffect(const std::string& clip, float volume);
};

}  // namespace game
