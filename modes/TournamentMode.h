#pragma once
// The tournament component on the menu object: the in-progress markers the
// menu start asks for. The bracket itself belongs to the series modes' issue.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

class TournamentMode : public pg::Behaviour {
 public:
  PG_COMPONENT(TournamentMode)

  // One marker per tier (1 to 3).
  std::vector<pg::Ref<pg::GameObject>> inProgressTournament;

  void tournamentCheck();
};

}  // namespace game
