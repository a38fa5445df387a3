#include "classic_soccer/Player_AI.h"

#include "classic_soccer/NotBuiltYet.h"

namespace game {

const pg::RoutineTable* Player_AI::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("resetVariables", &Player_AI::resetVariables),
      pg::entry("defence_FirstRedAttack", &Player_AI::defence_FirstRedAttack),
      pg::entry("defence_FirstRedAttack_", &Player_AI::defence_FirstRedAttack_),
      pg::entry("startDelay", &Player_AI::startDelay),
      pg::entry("startDelay_", &Player_AI::startDelay_),
  };
  return &table;
}

void Player_AI::resetVariables() { notBuiltYet("Player_AI.resetVariables"); }
void Player_AI::defence_FirstRedAttack() { notBuiltYet("Player_AI.defence_FirstRedAttack"); }
void Player_AI::defence_FirstRedAttack_() { notBuiltYet("Player_AI.defence_FirstRedAttack_"); }

pg::Routine Player_AI::startDelay() {
  notBuiltYet("Player_AI.startDelay");
  co_return;
}

pg::Routine Player_AI::startDelay_() {
  notBuiltYet("Player_AI.startDelay_");
  co_return;
}

}  // namespace game
