#include "arena/StealController.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"

namespace game {

const pg::RoutineTable* StealController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("_234Players_AI_", &StealController::_234Players_AI_)};
  return &table;
}

pg::Routine StealController::_234Players_AI_() {
  pg::logLine("StealController::_234Players_AI_ is not built yet (", gameObject().name, ")");
  co_return;
}

void StealController::playEffect(const std::string& clip, float volume) {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  fx::playOneShot(st ? st.get() : &gameObject(), clip, volume);
}

void StealController::scoreSumo() {
  auto* gc = scene().findComponent<GameController>();
  const bool quiet = gc && (gc->gameType == "Seed" || gc->gameType == "GiftPack");
  playEffect(scoreSumoSound, quiet ? 0.15f : 1.0f);
}

void StealController::playScoreRestaurantNeg() { playEffect(hurtSound, 0.75f); }

}  // namespace game
