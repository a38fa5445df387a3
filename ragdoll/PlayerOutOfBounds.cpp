#include "ragdoll/PlayerOutOfBounds.h"

#include "platform/core/Log.h"

namespace game {

void PlayerOutOfBounds::teleportPlayer(float x, float y, float z, const std::string& playerColor, bool) {
  pg::logLine("PlayerOutOfBounds::teleportPlayer(", x, ", ", y, ", ", z, ", ", playerColor, ") is not built yet");
}
void PlayerOutOfBounds::resetPlayer(const std::string& playerColor) {
  pg::logLine("PlayerOutOfBounds::resetPlayer(", playerColor, ") is not built yet");
}
void PlayerOutOfBounds::kinematePlayer(const std::string& playerColor) {
  pg::logLine("PlayerOutOfBounds::kinematePlayer(", playerColor, ") is not built yet");
}
void PlayerOutOfBounds::unkinematePlayer(const std::string& playerColor) {
  pg::logLine("PlayerOutOfBounds::unkinematePlayer(", playerColor, ") is not built yet");
}

}  // namespace game
