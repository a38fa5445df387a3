#pragma once
// The classic game's computer players. The match flow and the ball call these
// entry points at every kick-off and first touch; their kick timing is still
// to come, so each one does nothing and says so once.
#include "platform/core/Component.h"

namespace game {

class Player_AI : public pg::Behaviour {
 public:
  PG_COMPONENT(Player_AI)
  const pg::RoutineTable* routineTable() const override;

  void resetVariables();
  void defence_FirstRedAttack();
  void defence_FirstRedAttack_();
  pg::Routine startDelay();
  pg::Routine startDelay_();
};

}  // namespace game
