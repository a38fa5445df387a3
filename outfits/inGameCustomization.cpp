#include "outfits/inGameCustomization.h"

#include "platform/core/Log.h"

namespace game {

void inGameCustomization::checkForms(pg::GameObject*, pg::GameObject*, pg::GameObject*, pg::GameObject*) {
  pg::logLine("inGameCustomization::checkForms is not built yet");
}

}  // namespace game
