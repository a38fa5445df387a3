#pragma once
// The seat object "Steal_1" … "Steal_4" under each ragdoll (on PushCars under
// the seat's car). Its child "HudText" carries the seat's floating text. Here
// it also drives the bots of three multi-seat maps in one-person play by
// writing only what the ragdoll reads: the one-button key (PushCars) and the
// run target (RunAway, KnockOut). The Steal games' own play comes with their issue.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class APRController;
class GameController;

class StealController : public pg::Behaviour {
 public:
  PG_COMPONENT(StealController)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<APRController> thisController;  // the ragdoll owning this object
  pg::Ref<GameController> GM;
  std::string thisPlayerColor;
  // The first RunAway cycle waits out the countdown.
  bool botStart_321Wait = true;
  // Lit when this seat's ragdoll is knocked out or falls on the party board.
  pg::Ref<pg::GameObject> deathParticleFX;

  void awake() override;
  void start() override;

  // PushCars: one cycle of the bot's button rhythm; restarts itself until the game is over.
  pg::Routine _234Players_AI_();
  // RunAway: state 1 moves the run target; restarts itself while the bot lives.
  pg::Routine AI__(int state);
  void repositionWayPoint();
  // KnockOut: a living opponent to chase (its root body), else the middle bar.
  void knockOut_AI_FindNewTarget();
  pg::Routine knockOut_AI_FindNewTargetNum();
  // How long a difficulty-shaped press is held at this difficulty (0 easy,
  // 1 normal, 2 hard), in scaled seconds; 0 for any other value.
  float difficultyHold(int status);

  // The seat's audio source object; its own object when empty.
  pg::Ref<pg::GameObject> st;
  std::string scoreSumoSound = "scoreSumoSound", hurtSound = "hurtSound";
  // Quieter in Seed and GiftPack, where points come thick and fast.
  void scoreSumo();
  void playScoreRestaurantNeg();

 private:
  void playEffect(const std::string& clip, float volume);
  bool mayPress() const;
  pg::Routine holdButton(float seconds);
};

}  // namespace game
