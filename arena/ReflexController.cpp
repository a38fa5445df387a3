#include "arena/ReflexController.h"

#include "match/GameController.h"
#include "platform/core/Log.h"

namespace game {

const pg::RoutineTable* ReflexController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("resetFailUI", &ReflexController::resetFailUI)};
  return &table;
}

void ReflexController::moveTank() {
  auto* gc = controller();
  const Seat* s = seat();
  if (!gc || !s || !canAttack) return;
  const bool good = gc->canFishCatchable, bad = gc->canFishCatchable2;
  if (good == bad) return;  // no window open, or both at once: nothing to take
  const std::string color(s->name);
  if (good) {
    gc->reflexGameRoundPos(color);
  } else {
    gc->reflexGameRoundNeg(color);
    startCoroutine("resetFailUI", color);
  }
  gc->resetFishes();
}

void ReflexController::scoreSumo() { playEffect(scoreSumoSound, 1.0f); }
void ReflexController::playScoreReflexPos() { playEffect(scoreSumoSound, 1.0f); }
void ReflexController::playScoreReflexNeg() {
  playEffect(hitHurtSound, 1.0f);
  playEffect(hitHurtSound, 1.0f);
}

pg::Routine ReflexController::resetFailUI(std::string color) {
  pg::logLine("ReflexController::resetFailUI(", color, ") is not built yet");
  co_return;
}

}  // namespace game
