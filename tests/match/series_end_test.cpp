// Championship, party board and tournament endings of a mini-game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "modes/AdventureGameData.h"
#include "outfits/inGameCustomization.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/TestGame.h"

using match_test::Match;

namespace {

// Writes the stored state a championship game starts from. Gold 100 and XP 0.25 are fixed so that
// the payout checks are plain sums, and the four ids name the games that follow the first.
void championship(pg::Preferences& p, int mode, int remaining) {
  p.setInt("championshipMode", mode);
  p.setInt("championshipMode_GameCount", remaining);
  p.setInt("championShip_Game2_Id", 58);
  p.setInt("championShip_Game3_Id", 60);
  p.setInt("championShip_Game4_Id", 62);
  p.setInt("championShip_Game5_Id", 64);
  p.setInt("currentGold_", 100);
  p.setInt("oneTimePrefForLevelSystem", 1);
  p.setFloat("sonXpDegeri", 0.25f);
  p.setString("localUsername_Player1", "Ann");
  p.setString("localUsername_Player2", "Bob");
}

// The lookup includes inactive objects, so a figure that is switched off can still be read. Seats
// count from 1, as in "Player_2".
bool figureFlag(Match& m, int seat, const char* parameter) {
  auto* guy = m.game.scene().findIncludingInactive("Player_" + std::to_string(seat))->transform().find("SumoGuy");
  return guy->gameObject().getComponent<pg::Animator>()->getBool(parameter);
}

}  // namespace

// Timeline in scaled seconds from the reported end: the panel at 1, the payout by 1.55, the points
// at 3, the next scene at 7. The waits land just past or short of these moments, so a changed
// delay in the controller needs the waits changed too.
TEST(ChampionshipEnd, PanelPaysCountsThenStandingsThenTheNextGame) {
  Match m("_234Players_Map_1_Soccer", 2, [](pg::Preferences& p) {
    championship(p, 1, 3);
    p.setInt("championShip_Player1_CurrentScore", 4);
  });
  ASSERT_TRUE(m.untilStarted());
  m.gc->_GameController_GameEndFunction("Red");
  EXPECT_TRUE(m.gc->gameController_GameOver);
  EXPECT_FLOAT_EQ(m.game.time().timeScale(), 0.35f);
  EXPECT_FALSE(m.gc->gameTimeObject->activeSelf());
  m.game.scaledSeconds(1.05);
  EXPECT_FLOAT_EQ(m.game.time().timeScale(), 1.4f);
  auto& sc = m.game.scene();
  EXPECT_EQ(sc.find("championShipEndGame")->transform().localPosition(), pg::Vec3(0, -116, 0));
  EXPECT_EQ(game::fx::text(sc.find("cs_Player1_Name")), "Ann");
  EXPECT_EQ(game::fx::text(sc.find("cs_Player2_Name")), "Bob");
  EXPECT_EQ(game::fx::text(sc.find("cs_Player1_Score")), "4");  // the standings before this game
  // The seats nobody plays are first parked far away; after the points their objects are switched
  // off as well.
  EXPECT_EQ(sc.find("Player_3")->transform().localPosition(), pg::Vec3(10000, 10000, 10000));
  EXPECT_EQ(sc.find("cs_Player4_Score")->transform().localPosition(), pg::Vec3(10000, 10000, 10000));
  // No winner camera, name, banner or button slide as in a normal end.
  EXPECT_NE(sc.find("RedWins")->transform().localPosition().y, 224);
  m.game.scaledSeconds(0.5);
  auto& p = m.game.prefs();
  // The payout is 100 + 20 gold and 0.25 + 0.05 XP. It comes before the points, so Red's standing
  // is still 0 here.
  EXPECT_EQ(p.getInt("currentGold_"), 120);
  EXPECT_FLOAT_EQ(p.getFloat("sonXpDegeri"), 0.30f);
  EXPECT_EQ(p.getInt("playedGameCount"), 1);
  EXPECT_EQ(p.getInt("_234Players_Map_1_SoccerPlayedCount"), 1);
  EXPECT_EQ(p.getInt("championShip_Player2_CurrentScore"), 0);

  m.game.scaledSeconds(1.5);  // two seconds after the panel: the points
  // The winner gets 5 and the loser nothing, so Ann stays at 4, and the games left go from 3 to 2.
  EXPECT_EQ(p.getInt("championShip_Player2_CurrentScore"), 5);
  EXPECT_EQ(p.getInt("championShip_Player1_CurrentScore"), 4);
  EXPECT_EQ(p.getInt("championshipMode_GameCount"), 2);
  EXPECT_EQ(game::fx::text(sc.find("cs_Player2_Score")), "5");
  EXPECT_TRUE(figureFlag(m, 2, "Victory"));
  EXPECT_TRUE(figureFlag(m, 1, "Defeated"));
  EXPECT_FALSE(sc.findIncludingInactive("Player_3")->activeSelf());
  EXPECT_FALSE(sc.findIncludingInactive("cs_Player4_Name")->activeSelf());

  // A late second report changes nothing: no pay, no points, no count.
  m.gc->_GameController_GameEndFunction("Blue");
  m.gc->soccerGameEnd("Blue");
  m.game.scaledSeconds(0.6);
  EXPECT_TRUE(sc.findIncludingInactive("nextGameStartingText")->activeSelf());
  EXPECT_EQ(p.getInt("championShip_Player1_CurrentScore"), 4);
  EXPECT_EQ(p.getInt("championshipMode_GameCount"), 2);
  EXPECT_EQ(p.getInt("currentGold_"), 120);
  EXPECT_EQ(p.getInt("playedGameCount"), 1);

  // The next game loads 4 seconds after the points.
  m.game.scaledSeconds(3.0);
  EXPECT_EQ(m.game.scene().name(), "_234Players_Map_1_Soccer");
  // The check above runs at 6.65 seconds after the end and the one below at 7.15, on either side
  // of the load at 7. Two games left in mode 1 select id 58, the Chicken map.
  m.game.scaledSeconds(0.5);
  EXPECT_EQ(m.game.scene().name(), "_234Players_Map_4_Chicken");
  EXPECT_EQ(p.getString("gameType"), "_234Players_Map_4_Chicken");
}

// Two points for each seat keep the gap as it was: 7 and 3 become 9 and 5, so Ann wins, while 5
// and 5 become 7 and 7 and both figures celebrate.
TEST(ChampionshipEnd, DrawGivesEverySeatTwoAndTheLastGameNamesTheChampion) {
  struct Case {
    int p1, p2;  // standings before the last game
    const char* line;
    bool blueVictory, redVictory;
  };
  for (const Case& c : {Case{7, 3, "Ann Wins", true, false}, Case{5, 5, "Draw", true, true}}) {
    SCOPED_TRACE(c.line);
    Match m("_234Players_Map_4_Chicken", 2, [&](pg::Preferences& p) {
      championship(p, 1, 1);
      p.setInt("championShip_Player1_CurrentScore", c.p1);
      p.setInt("championShip_Player2_CurrentScore", c.p2);
    });
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction("Draw");
    m.game.scaledSeconds(3.1);
    auto& p = m.game.prefs();
    EXPECT_EQ(p.getInt("championShip_Player1_CurrentScore"), c.p1 + 2);
    EXPECT_EQ(p.getInt("championShip_Player3_CurrentScore"), 2);  // also a seat nobody plays
    EXPECT_EQ(p.getInt("championshipMode_GameCount"), 0);
    auto* line = m.game.scene().find("lastChampWinner");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(game::fx::text(line), c.line);
    EXPECT_EQ(figureFlag(m, 1, "Victory"), c.blueVictory);
    EXPECT_EQ(figureFlag(m, 2, "Victory"), c.redVictory);
    // This goes to 8.1 seconds after the end, past the 7 at which another game would have loaded.
    m.game.scaledSeconds(5.0);
    EXPECT_EQ(m.game.scene().name(), "_234Players_Map_4_Chicken");  // no game follows the last
  }
}

// The end panel's standings figures wear the seats' committed uniforms.
TEST(ChampionshipEnd, TheStandingsFiguresAreDressedInTheSeatsUniforms) {
  Match m("_234Players_Map_4_Chicken", 2, [](pg::Preferences& p) {
    championship(p, 1, 3);
    // Seat 1 takes its uniform index from sira_bluepivot and seat 2 from sira_blueguard, although
    // the second one picks from the red list: Blue_formalar 5 and Red_formalar 7.
    p.setInt("sira_bluepivot", 5);
    p.setInt("sira_blueguard", 7);
  });
  ASSERT_TRUE(m.untilStarted());
  auto* outfits = m.gc->IGCustomization.get();
  ASSERT_NE(outfits, nullptr);
  auto worn = [&](int seat) {
    auto* guy = m.game.scene().findIncludingInactive("Player_" + std::to_string(seat))->transform().find("SumoGuy");
    auto* body = guy->find("SC_Character_WeightLifter");
    return body->gameObject().getComponent<pg::SkinnedMeshRenderer>()->material().mainTexture;
  };
  const auto blue = outfits->Blue_formalar.at(5), red = outfits->Red_formalar.at(7);
  // Without these two checks the ones at the end would also pass for figures that wore the
  // textures from the start.
  ASSERT_NE(worn(1), blue) << "not dressed before the end";
  ASSERT_NE(worn(2), red);
  m.gc->_GameController_GameEndFunction("Blue");
  m.game.scaledSeconds(1.05);
  EXPECT_EQ(worn(1), blue);
  EXPECT_EQ(worn(2), red);
}

// The games left decide which stored id is used. In mode 1, two left give Game2 and one gives
// Game3; in mode 2, four down to one give Game2 to Game5. Mode 1 with three left, mode 2 with none
// and mode 3 select no game, so the scene stays.
TEST(ChampionshipEnd, NextGameKeyByModeAndGamesLeft) {
  struct Case {
    int mode, remaining;
    const char* loads;  // "" loads nothing
  };
  const std::vector<Case> cases{{1, 2, "_234Players_Map_4_Chicken"},     {1, 1, "_234Players_Map_6_RunAway"},
                                {2, 4, "_234Players_Map_4_Chicken"},     {2, 3, "_234Players_Map_6_RunAway"},
                                {2, 2, "_234Players_Map_8_MotoCross"},   {2, 1, "_234Players_Map_10_KnockOut"},
                                {1, 3, ""},                              {2, 0, ""},
                                {3, 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.remaining));
    Match m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) { championship(p, c.mode, c.remaining); });
    m.started();
    // Called directly, so no game has to end first. The load must fall between 3.45 and 3.55
    // seconds after this call.
    m.gc->championShipNextGameStartingExecuter();
    m.game.scaledSeconds(3.45);
    EXPECT_EQ(m.game.scene().name(), "_234Players_Map_2_Combat");
    m.game.scaledSeconds(0.1);
    EXPECT_EQ(m.game.scene().name(), *c.loads ? c.loads : "_234Players_Map_2_Combat");
  }
  // A stored id outside the game table loads nothing and keeps "gameType".
  pg::Log::Capture log;
  Match m("_234Players_Map_2_Combat", 2, [](pg::Preferences& p) {
    championship(p, 1, 2);
    p.setInt("championShip_Game2_Id", 99);
  });
  m.started();
  m.gc->championShipNextGameStartingExecuter();
  m.game.scaledSeconds(4.0);
  EXPECT_EQ(m.game.scene().name(), "_234Players_Map_2_Combat");
  EXPECT_EQ(m.game.prefs().getString("gameType"), "_234Players_Map_2_Combat");
  EXPECT_TRUE(log.contains("is no game"));
}

// Orders hold seats counted from 0. Green is 2, so {0, 1, 2} becomes {2, 0, 1}: the winner goes to
// the front and the others keep their order. A draw leaves {0, 1}.
TEST(PartyEnd, WinnerMovesFirstAndTheBoardLoadsFiveSecondsAfterThePanel) {
  struct Case {
    int people;
    const char* winner;
    bool stillParty;
    std::vector<int> order;  // empty: the board does not load
  };
  const std::vector<Case> cases{{3, "Green", true, {2, 0, 1}},
                                {2, "Draw", true, {0, 1}},
                                {2, "Green", true, {9}},  // not in play: no win, the game goes on
                                {3, "Green", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.people) + " " + c.winner + (c.stillParty ? "" : " (party cleared)"));
    // A board game in progress: the board's visit reads the order but leaves it as written.
    Match m("_234Players_Map_2_Combat", c.people, [&](pg::Preferences& p) {
      p.setInt("partyMode", 1);
      game::AdventureGameData::initialize(c.people);
      // A marker, set after initialize because that call writes the order too. If 9 is still there
      // at the end, the order was not rewritten. The data is static and outlives a match, so each
      // case sets it anew.
      game::AdventureGameData::playerOrder = {9};
    });
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction(c.winner);
    // Green is seat 3 while only two people play in this case, so the report is refused. The null
    // test covers a winner's name that belongs to no seat.
    if (const game::Seat* s = game::seatByName(c.winner); s && s->index > c.people) {
      EXPECT_FALSE(m.gc->endReported());
      m.game.scaledSeconds(6.0);
      EXPECT_EQ(m.game.scene().name(), "_234Players_Map_2_Combat");
      EXPECT_EQ(game::AdventureGameData::playerOrder, c.order);
      continue;
    }
    m.game.scaledSeconds(1.05);  // the end panel shows
    auto* menu = m.game.scene().find("menuButtonEndGame");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getComponent<pg::Button>(), nullptr);
    // Cleared while the panel is already up: the flag has to be looked at again when the board is
    // due, not only when the game ends.
    if (!c.stillParty) m.game.prefs().setInt("partyMode", 0);
    // The panel comes at 1 second and the board 5 later, at 6; the two checks run at 5.95 and
    // 6.10.
    m.game.scaledSeconds(4.9);
    EXPECT_EQ(m.game.scene().name(), "_234Players_Map_2_Combat");
    m.game.scaledSeconds(0.15);
    EXPECT_EQ(m.game.scene().name(), c.order.empty() ? "_234Players_Map_2_Combat" : "_234Players_Map_99_Party");
    EXPECT_EQ(game::AdventureGameData::playerOrder, c.order.empty() ? std::vector<int>{9} : c.order);
  }
}

// One person still gets a board of four, filled up with bots. Seven is refused, and the count of 3
// from the call before it stays.
TEST(PartyEnd, BoardDataForOneToFourPeople) {
  game::AdventureGameData::initialize(1);
  EXPECT_EQ(game::AdventureGameData::playerCount, 4);
  EXPECT_TRUE(game::AdventureGameData::hasBots);
  EXPECT_EQ(game::AdventureGameData::playerKeys, std::vector<int>(4, 5));
  game::AdventureGameData::initialize(3);
  EXPECT_EQ(game::AdventureGameData::playerOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(game::AdventureGameData::hasBots);
  game::AdventureGameData::initialize(7);  // no board for seven: unchanged
  EXPECT_EQ(game::AdventureGameData::playerCount, 3);
}

// Winning the second match sets its own status and puts the first match's back to 0. A win for Red
// or a draw leaves the stored 1 and 0 as they were.
TEST(TournamentEnd, OnlyASeatOneWinIsRecorded) {
  struct Case {
    int match;
    const char* winner;
    int first, second;
  };
  for (const Case& c : {Case{2, "Blue", 0, 1}, Case{1, "Blue", 1, 0}, Case{2, "Red", 1, 0}, Case{2, "Draw", 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.match) + " " + c.winner);
    Match m("_234Players_Map_2_Combat", 1, [&](pg::Preferences& p) {
      p.setInt("tournamentMode", 1);
      p.setInt(c.match == 1 ? "turnuvaReadymatch1Start" : "turnuvaReadymatch2Start", 1);
      p.setInt("tournament_firstMatch_Status", 1);  // the first match was won before
    });
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction(c.winner);
    m.game.scaledSeconds(1.5);
    EXPECT_EQ(m.game.prefs().getInt("tournament_firstMatch_Status"), c.first);
    EXPECT_EQ(m.game.prefs().getInt("tournament_secondMatch_Status"), c.second);
    // Championship and party ends show their panel by 1.05 seconds, so 1.5 is late enough to see
    // that a tournament game leaves this one off.
    EXPECT_FALSE(m.gc->endgamePanel->activeSelf());
  }
}
