/*
 * Runs the goal block as a coroutine started by name, so the caller that triggers it does not wait
 * out the two seconds.
 */
#include "ragdoll/MiniGameController.h"

namespace game {

const pg::RoutineTable* MiniGameController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("goalFlagChanger", &MiniGameController::goalFlagChanger)};
  return &table;
}

void MiniGameController::goalFlagChangerTrigger() { startCoroutine("goalFlagChanger"); }

pg::Routine MiniGameController::goalFlagChanger() {
  canGoal = false;
  co_await pg::wait(2.0f);
  canGoal = true;
}

}  // namespace game
