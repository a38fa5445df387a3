#pragma once
// A Reflex figure seat ("Reflex_1" … "Reflex_4"): a press takes the fish
// whose catch window is open. The magazine, swing and bots come with the
// Reflex game's issue; until then every press may attack.
#include <string>

#include "arena/FigureSeat.h"
#include "platform/core/Routine.h"

namespace game {

class ReflexController : public FigureSeat {
 public:
  PG_COMPONENT(ReflexController)
  const pg::RoutineTable* routineTable() const override;

  // The seat has ammunition and its attack is ready.
  bool canAttack = true;
  std::string scoreSumoSound = "scoreSumoSound", hitHurtSound = "hitHurtSound";

  // The seat's press: +1 in the good fish's window, -2 in the bad one's, then the fish reset.
  void moveTank();
  void scoreSumo();
  void playScoreReflexPos();
  void playScoreReflexNeg();
  pg::Routine resetFailUI(std::string color);
};

}  // namespace game
