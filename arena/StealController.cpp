#include "arena/StealController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

const pg::RoutineTable* StealController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("_234Players_AI_", &StealController::_234Players_AI_)};
  return &table;
}

pg::Routine StealController::_234Players_AI_() {
  pg::logLine("StealController::_234Players_AI_ is not built yet (", gameObject().name, ")");
  co_return;
}

}  // namespace game
