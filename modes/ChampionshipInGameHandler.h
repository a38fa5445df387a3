#pragma once
// The championship standings of a mini-game scene, on "_Scene" beside the
// match controller. The standings routine comes with the series endings.
#include <string>

#include "platform/core/Component.h"

namespace game {

class ChampionshipInGameHandler : public pg::Behaviour {
 public:
  PG_COMPONENT(ChampionshipInGameHandler)

  // Adds the finished game's points to the standings (not built yet: logs).
  void handleCsStatementStatus(const std::string& Winner, int pCount);
};

}  // namespace game
