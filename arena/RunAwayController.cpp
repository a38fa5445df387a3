#include "arena/RunAwayController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void RunAwayController::sumoHitObjectPlay() {
  pg::logLine(gameObject().name, ": RunAwayController::sumoHitObjectPlay is not built yet");
}

}  // namespace game
