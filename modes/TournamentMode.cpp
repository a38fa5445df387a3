#include "modes/TournamentMode.h"

#include "platform/core/Preferences.h"

namespace game {

void TournamentMode::tournamentCheck() {
  const bool running = prefs().getInt("is_in_tournament") == 1;
  const int tier = prefs().getInt("whichTournament");
  for (size_t i = 0; i < inProgressTournament.size(); ++i)
    if (auto* marker = inProgressTournament[i].get()) marker->setActive(running && tier == static_cast<int>(i) + 1);
}

}  // namespace game
