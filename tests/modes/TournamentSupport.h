#pragma once
// The menu's tournament pieces for the tournament tests.
#include <string>

#include "menu/MenuController.h"
#include "modes/TournamentMode.h"
#include "platform/core/Scene.h"
#include "tests/menu/MenuTestSupport.h"
#include "tests/support/TestGame.h"
#include "tests/support/UiDriver.h"

namespace tournament_test {

inline game::TournamentMode& tournament(testing_support::TestGame& g) {
  auto* o = g.scene().find("Scene");
  auto* t = o ? o->getComponent<game::TournamentMode>() : nullptr;
  if (!t) throw std::runtime_error("no TournamentMode on \"Scene\"");
  return *t;
}

inline const char* offerName(game::TournamentMode::Offer o) {
  switch (o) {
    case game::TournamentMode::Offer::Match1: return "match1";
    case game::TournamentMode::Offer::Match2: return "match2";
    case game::TournamentMode::Offer::Reward: return "reward";
    case game::TournamentMode::Offer::None: break;
  }
  return "none";
}

// An open tournament of the tier, country picked, as the menu finds it after
// the given match results; the menu's start then reopens the bracket.
struct Standing {
  int tier = 1;
  int matchStatus = 0;  // 0 none started, 1 match 1, 2 the final
  int firstWon = 0, finalWon = 0;
  int sagAltKazanan = 0;
};

inline void writeStanding(testing_support::TestGame& g, const Standing& s) {
  auto& p = g.prefs();
  p.setInt("is_in_tournament", 1);
  p.setInt("whichTournament", s.tier);
  p.setInt("CountrySelected", 1);
  p.setString("currentCountry", "BRA");
  p.setInt("currentCountry_id", 6);
  p.setInt("oppCountry_id1", 0);
  p.setInt("oppCountry_id2", 1);
  p.setInt("oppCountry_id3", 2);
  p.setInt("tournament_Game_Id", 3);
  p.setString("lastSelectedTournamentGameName", "GAME 3");
  p.setInt("tournamentMatchStatus", s.matchStatus);
  p.setInt("tournament_firstMatch_Status", s.firstWon);
  p.setInt("tournament_secondMatch_Status", s.finalWon);
  p.setInt("sagAltKazanan", s.sagAltKazanan);
  p.setInt("isItAlreadyDone_aTournamentModeGame", s.matchStatus != 0 ? 1 : 0);
}

// The game list of the one-person games, as a person reaches it.
inline void toGameList(testing_support::TestGame& g, testing_support::UiDriver& ui) {
  menu_test::skipFirstUse(g);
  menu_test::loadMenu(g);
  if (!ui.tap("homeButton_1Player")) throw std::runtime_error("no one-person list");
  g.scaledSeconds(1.0);
}

// From the home screen: the game list, the tournament button, game 1, tier 1 and a
// country, with this much gold; the fee is paid and the bracket opens.
inline void enterTier1(testing_support::TestGame& g, testing_support::UiDriver& ui, int gold) {
  toGameList(g, ui);
  g.prefs().setInt("currentGold_", gold);
  ASSERT_TRUE(ui.tap("tournamentModeButton"));
  ASSERT_TRUE(ui.tap("1"));
  g.realSeconds(0.3);
  ASSERT_TRUE(ui.tap("Tournament_1"));
  g.realSeconds(0.4);
  ASSERT_TRUE(ui.tap("TUR"));
  EXPECT_EQ(g.prefs().getInt("currentGold_"), gold - 250);
}

}  // namespace tournament_test
