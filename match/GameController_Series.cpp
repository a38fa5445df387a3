/*
 * Carries a series from one scene to the next. A championship end pays the player, shows the
 * stored standings and hands the result on; a separate routine then finds the next game's id in
 * prefs and loads its scene. Party mode stores the turn order, winner first, and loads the board
 * again, while tournament mode marks which match was won. Prefs and static data hold what must
 * survive a scene change.
 */
#include <array>
#include <string>
#include <string_view>

#include "match/GameController.h"
#include "match/GameControllerDetail.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "menu/GameTable.h"
#include "modes/AdventureGameData.h"
#include "modes/ChampionshipInGameHandler.h"
#include "outfits/inGameCustomization.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

using namespace gc_detail;

namespace {

// Game types whose end panel figures keep their own look (vehicle games).
constexpr std::array<std::string_view, 9> kUndressedTypes{"Tanks",  "Racing", "WarShips", "MotoCross", "MonsterTrucks",
                                                          "Derby",  "Parking", "Taxi",    "Trucks"};

// The key of the next series game's id by mode and games still to play.
struct NextGameKey {
  int mode, remaining;
  std::string_view key;
};
// Mode 1 spans three games and mode 2 five: in mode 2 with 3 still to play, two are done, so the
// entry is Game3. With 0 to play no entry matches and nothing more loads.
constexpr std::array<NextGameKey, 6> kNextGameKeys{{{1, 2, "championShip_Game2_Id"},
                                                    {1, 1, "championShip_Game3_Id"},
                                                    {2, 4, "championShip_Game2_Id"},
                                                    {2, 3, "championShip_Game3_Id"},
                                                    {2, 2, "championShip_Game4_Id"},
                                                    {2, 1, "championShip_Game5_Id"}}};

// "cs_Player2_Name", "cs_Player2_Score"; the seat's figure is "Player_2".
std::string standingsLabel(int seatIndex, const char* suffix) {
  return "cs_Player" + std::to_string(seatIndex) + suffix;
}
std::string standingsFigure(int seatIndex) { return "Player_" + std::to_string(seatIndex); }

}  // namespace

// =====================================================================================
// Championship

pg::Routine GameController::championShipGameEnd(std::string Winner) {
  time().setTimeScale(timeScale * 0.25f);
  playEndGame();
  if (isThisGameContainsTimeEnd) turnOffGameTimerCounter();
  co_await pg::wait(1.0f);

  time().setTimeScale(timeScale);
  if (auto* panel = endgamePanel.get()) panel->setActive(true);
  if (auto* alphaTarget = scene().find("EndGamePanel")) fx::fadeTo(alphaTarget, 1, 0.7f);
  endGameGoldAndXp(20, 0.05f);
  // Must come before checkAdAvailable, which tests the raised count for being even.
  championShipGamePlayedCountHandler();
  backButtonOutFunction();
  playerControlButtonsOut();
  checkAdAvailable();
  if (auto* panel = scene().find("championShipEndGame"))
    panel->transform().setLocalPosition({0, -116, 0});
  else
    pg::logLine("GameController: no \"championShipEndGame\" in ", scene().name());

  if (!maps::isOneOf(gameType, kUndressedTypes)) {
    // Slot index - 1 belongs to the seat. A figure that is missing at any step of the lookup stays
    // null and is passed on as null.
    std::array<pg::GameObject*, 4> figure{};
    for (const auto& s : seats()) {
      auto* root = scene().find(standingsFigure(s.index));
      auto* guy = root ? root->transform().find("SumoGuy") : nullptr;
      auto* body = guy ? guy->find("SC_Character_WeightLifter") : nullptr;
      figure[s.index - 1] = body ? &body->gameObject() : nullptr;
    }
    if (auto* outfits = IGCustomization.get()) outfits->checkForms(figure[0], figure[1], figure[2], figure[3]);
  }
  // The absent rows are first only moved far away and stay active; they are switched off at the
  // end, after the standings step has run.
  moveAbsentChampionshipRows(false);

  // A playerCount of 1 shows all four rows and 2 to 4 shows that many; another value gives 0, so
  // no row is filled in.
  const int shown = playerCount == 1 ? 4 : (playerCount >= 2 && playerCount <= 4 ? playerCount : 0);
  for (const auto& s : seats()) {
    if (s.index > shown) continue;
    if (auto* name = scene().find(standingsLabel(s.index, "_Name"))) fx::setText(name, seatDisplayName(s));
    // These are the totals stored before handleCsStatementStatus receives this result, so the old
    // standings are in view during the wait.
    const int points = prefs().getInt("championShip_Player" + std::to_string(s.index) + "_CurrentScore");
    if (auto* score = scene().find(standingsLabel(s.index, "_Score"))) fx::setText(score, std::to_string(points));
  }
  co_await pg::wait(2.0f);

  if (auto* standings = CSH.get())
    standings->handleCsStatementStatus(Winner, playerCount);
  else
    pg::logLine("GameController: no ChampionshipInGameHandler on ", gameObject().name, "; the standings stay");
  moveAbsentChampionshipRows(true);
}

void GameController::moveAbsentChampionshipRows(bool deactivate) {
  // Only 2 and 3 leave rows empty: 1 shows all four and 4 fills them. With 2, seats 3 and 4 lose
  // their name, score and figure.
  if (playerCount != 2 && playerCount != 3) return;
  for (const auto& s : seats()) {
    if (s.index <= playerCount) continue;
    for (auto name : {standingsLabel(s.index, "_Name"), standingsLabel(s.index, "_Score"), standingsFigure(s.index)})
      if (auto* o = scene().find(name)) {
        if (deactivate)
          o->setActive(false);
        else
          o->transform().setLocalPosition({10000, 10000, 10000});
      }
  }
}

void GameController::championShipGamePlayedCountHandler() {
  auto& p = prefs();
  const std::string type = p.getString("gameType");
  if (!maps::isGameScene(type)) return;
  p.setInt("playedGameCount", p.getInt("playedGameCount") + 1);
  p.setInt(type + "PlayedCount", p.getInt(type + "PlayedCount") + 1);
}

void GameController::championShipGameOverFlagHandler() { gameController_GameOver = true; }

void GameController::championShipNextGameStartingExecuter() { startCoroutine("championShipNextGameStarting"); }

pg::Routine GameController::championShipNextGameStarting() {
  co_await pg::wait(3.5f);
  const int mode = prefs().getInt("championshipMode");
  const int remaining = prefs().getInt("championshipMode_GameCount");
  std::string_view key;
  for (const auto& k : kNextGameKeys)
    if (k.mode == mode && k.remaining == remaining) key = k.key;
  if (key.empty()) {
    pg::logLine("GameController: no next championship game for mode ", mode, " with ", remaining, " to play");
    co_return;
  }
  const int id = prefs().getInt(std::string(key));
  if (!gameById(id)) {
    // Staying on the end panel beats loading a scene the series never chose.
    pg::logLine("GameController: championship game id ", id, " under \"", key, "\" is no game; nothing loads");
    co_return;
  }
  checkAndSetChampionShipNextStage(id);
  engine().scenes().loadScene(lastChampionshipGameSceneName);
}

void GameController::checkAndSetChampionShipNextStage(int checkInt) {
  const GameEntry* e = gameById(checkInt);
  if (!e) return;
  // The end routines read the type both from prefs and from the gameType member, so the two have
  // to change together.
  lastChampionshipGameSceneName = std::string(e->scene);
  prefs().setString("gameType", lastChampionshipGameSceneName);
  gameType = lastChampionshipGameSceneName;
}

// =====================================================================================
// Party board

pg::Routine GameController::partyModeContinue(std::string Winner) {
  // The board loads by itself after the wait, so the two end buttons stop responding first.
  for (const char* name : {"rematchButtonEndGame", "menuButtonEndGame"})
    if (auto* b = scene().find(name)) fx::makeButtonInert(b);
  co_await pg::wait(5.0f);
  if (prefs().getInt("partyMode") != 1) co_return;

  // The winner moves first, the others follow in seat order.
  const int inPlay = seatsInPlayCount(prefs().getInt("playerCount"));
  const Seat* w = seatByName(Winner);
  // Indexes here start at 0. A draw puts seat 1 first; an unknown name gives -1 and the order
  // stays as it was.
  const int first = Winner == "Draw" ? 0 : (w ? w->index - 1 : -1);
  if (inPlay > 0 && first >= 0 && first < inPlay) {
    // With three in play and a winner of index 3, first is 2 and the order becomes 2, 0, 1.
    std::vector<int> order{first};
    for (int i = 0; i < inPlay; ++i)
      if (i != first) order.push_back(i);
    AdventureGameData::playerOrder = order;
  }
  prefs().setString("gameType", std::string(kPartyScene));
  engine().scenes().loadScene(std::string(kPartyScene));
}

// =====================================================================================
// Tournament

void GameController::setCompletedTournamentGameMenuFlag(const std::string& Winner) {
  auto& p = prefs();
  // Only a win by Blue changes the match flags; after any other result they stay as they were.
  if (p.getInt("tournamentMode") != 1 || Winner != "Blue") return;
  // One status is set to 1 and the other to 0, so a win marks a single match. If both start flags
  // are 1, the second block decides.
  if (p.getInt("turnuvaReadymatch1Start") == 1) {
    p.setInt("tournament_firstMatch_Status", 1);
    p.setInt("tournament_secondMatch_Status", 0);
    pg::logLine("t win 1");
  }
  if (p.getInt("turnuvaReadymatch2Start") == 1) {
    p.setInt("tournament_secondMatch_Status", 1);
    p.setInt("tournament_firstMatch_Status", 0);
    pg::logLine("t win 2");
  }
}

}  // namespace game
