#include "outfits/inGameCustomizationHats_4.h"

#include "platform/core/Log.h"

namespace game {

void inGameCustomizationHats_4::checkHats() {
  ++calls_;
  pg::logLine("inGameCustomizationHats_4::checkHats is not built yet");
}

}  // namespace game
