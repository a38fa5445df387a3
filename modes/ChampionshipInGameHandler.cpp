#include "modes/ChampionshipInGameHandler.h"

#include "platform/core/Log.h"

namespace game {

void ChampionshipInGameHandler::handleCsStatementStatus(const std::string& Winner, int pCount) {
  pg::logLine("ChampionshipInGameHandler::handleCsStatementStatus(", Winner, ", ", pCount, ") is not built yet");
}

}  // namespace game
