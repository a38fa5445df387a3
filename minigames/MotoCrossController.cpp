#include "minigames/MotoCrossController.h"

#include "platform/core/Scene.h"

namespace game {

void MotoCrossController::scoreSumo() {
  if (auto* shared = scene().find("MotoCross_SoundSource")) playEffect(scoreSumoSound, 0.25f, shared);
}
void MotoCrossController::playScoreRacing() { playEffect(scoreSumoSound, 1.0f); }

}  // namespace game
