/*
 * Ends any figure game from its row in kFigureGames, so the games share one end sequence and
 * differ only by data. figureGameEnd asks takeEndReport whether this end counts and then routes it
 * to the row's routine with the winner's name and the game's own flag. figureGameEndNum then plays
 * the end in two halves, the immediate effects first and the panels, rewards and counters after a
 * wait. Enum values in the row are turned into GameController fields through two tables of member
 * pointers. addFigureEntries puts both steps of each row under their string names, which is how
 * they can be started by name.
 */
#include <array>
#include <string>

#include "arena/RunController.h"
#include "arena/SumoController.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

using figures::Extra;
using figures::FigureGame;
using figures::Flag;
using figures::Scores;

// Indexed by the value of figures::Flag, so the order here must follow that enum. Swapping two
// entries still compiles but raises another game's flag, and an entry left out becomes a null
// member pointer.
constexpr std::array<bool GameController::*, figures::kFlagCount> kFlags{
    &GameController::warShipsGameOver,   &GameController::tankGameOver,     &GameController::combatGameOver,
    &GameController::sumoGameOver,       &GameController::runAwayGameOver,  &GameController::knockOutGameOver,
    &GameController::soccerGameOver,     &GameController::stealGameOver,    &GameController::chickenGameOver,
    &GameController::basketballGameOver, &GameController::runGameOver,      &GameController::pushCarsGameOver,
    &GameController::reflexGameOver,     &GameController::racingGameOver,   &GameController::motoCrossGameOver,
    &GameController::monsterTrucksGameOver};

using Quartet = std::array<int GameController::*, 4>;
// One row per figures::Scores value, in the enum's order, and one column per seat, from seat 1 to
// seat 4. A new score set needs its row at the matching place.
constexpr std::array<Quartet, figures::kScoreSets> kScores{{
    {&GameController::_1Player_P1_Score, &GameController::_1Player_P2_Score, &GameController::_1Player_P3_Score,
     &GameController::_1Player_P4_Score},
    {&GameController::sumo1_Score, &GameController::sumo2_Score, &GameController::sumo3_Score,
     &GameController::sumo4_Score},
    {&GameController::soccer1_Score, &GameController::soccer2_Score, &GameController::soccer3_Score,
     &GameController::soccer4_Score},
    {&GameController::steal1_Score, &GameController::steal2_Score, &GameController::steal3_Score,
     &GameController::steal4_Score},
    {&GameController::chicken1_Score, &GameController::chicken2_Score, &GameController::chicken3_Score,
     &GameController::chicken4_Score},
    {&GameController::basketball1_Score, &GameController::basketball2_Score, &GameController::basketball3_Score,
     &GameController::basketball4_Score},
    {&GameController::reflex1_Score, &GameController::reflex2_Score, &GameController::reflex3_Score,
     &GameController::reflex4_Score},
    {&GameController::shootingRange1_Score, &GameController::shootingRange2_Score,
     &GameController::shootingRange3_Score, &GameController::shootingRange4_Score},
    {&GameController::motoCross1_Score, &GameController::motoCross2_Score, &GameController::motoCross3_Score,
     &GameController::motoCross4_Score},
    {&GameController::racing1_Score, &GameController::racing2_Score, &GameController::racing3_Score,
     &GameController::racing4_Score},
    {&GameController::monsterTrucks1_Score, &GameController::monsterTrucks2_Score,
     &GameController::monsterTrucks3_Score, &GameController::monsterTrucks4_Score},
}};

// An empty seat is passed over silently, but a figure without an animator is logged because it
// will stay upright.
void fell(SumoController* figure) {
  if (!figure) return;
  if (auto* a = figure->a.get())
    a->setBool("Death_b", true);
  else
    pg::logLine("GameController: ", figure->gameObject().name, " has no animator to fall");
}

}  // namespace

bool& GameController::gameOverFlag(Flag flag) { return this->*kFlags[static_cast<size_t>(flag)]; }

// Returns a reference so that callers can add to the score in place. Seat indices start at 1, so
// seat 2 reads column 1.
int& GameController::figureScore(Scores set, const Seat& seat) {
  return this->*kScores[static_cast<size_t>(set)][static_cast<size_t>(seat.index - 1)];
}

// Looks up the gameType field and not the stored "gameType" key that endTimeUp reads.
const FigureGame* GameController::figureGame() const { return figures::byType(gameType); }

void GameController::addFigureEntries(pg::RoutineTable& table) {
  for (const auto& g : figures::kFigureGames) {
    // The lambdas keep this address after the loop is done, which works because it points into the
    // static table and not at a copy.
    const FigureGame* row = &g;
    pg::NamedEntry routine;
    routine.name = std::string(g.routine);
    routine.isRoutine = true;
    routine.routine = [row](pg::Component& c, const pg::RoutineArg& a) {
      return static_cast<GameController&>(c).figureGameEndNum(row, pg::routineArgAs<std::string>(a));
    };
    table.push_back(std::move(routine));
    pg::NamedEntry entry;
    entry.name = std::string(g.entry);
    entry.method = [row](pg::Component& c, const pg::RoutineArg& a) {
      static_cast<GameController&>(c).figureGameEnd(*row, pg::routineArgAs<std::string>(a));
    };
    table.push_back(std::move(entry));
  }
}

// When takeEndReport refuses, nothing else happens, so the end sequence is not started. The
// routine name passed on is one that addFigureEntries registered.
void GameController::figureGameEnd(const FigureGame& game, const std::string& Winner) {
  // In a championship the game's own played counter stays as it is.
  if (takeEndReport(game.entry, Winner)) routeEnd(game.routine, Winner, &gameOverFlag(game.flag));
}

// Winner is taken by value because the routine is suspended halfway, and a reference to the
// caller's string could be dead by the time it resumes.
pg::Routine GameController::figureGameEndNum(const FigureGame* game, std::string Winner) {
  const Seat* ws = seatByName(Winner);
  gameOverFlag(game->flag) = true;
  if (game->extra == Extra::Run) {
    for (const auto& s : seats()) {
      auto* runner = Run_C[s.index - 1].get();
      // With a winner only that seat's runner is stopped and cheers; with none, all runners
      // present are stopped. Seats are compared by address, so both pointers must come from the
      // same seat table.
      if (!runner || (ws && ws != &s)) continue;
      runner->stopTank_Win();
      if (ws) runner->winAnimationPlay();
    }
    // The camera move begun in startRunGameInit would otherwise carry on behind the end panel.
    runCamTween.kill(false);
  }
  if (game->extra == Extra::LosingPairFalls && ws) {
    // Blue and Green push together against Red and Yellow.
    const bool blueSideWon = ws->index == 1 || ws->index == 3;
    // These are array slots, one less than the seat index: a win by seat 1 or 3 drops slots 1 and
    // 3, which are seats 2 and 4.
    for (int i : blueSideWon ? std::array<int, 2>{1, 3} : std::array<int, 2>{0, 2}) fell(Sumo_C[i].get());
  }
  // A quarter of the timeScale field, whatever scale is running now, so 1.4 would give 0.35.
  time().setTimeScale(timeScale * 0.25f);
  if (game->extra == Extra::BasketballSound)
    playEndGameBasketball();
  else
    playEndGame();
  // A stored 0 is the setting that lets the vibration through.
  if (game->vibrates && prefs().getInt("currentSelectedHaptic_Status") == 0)
    fx::vibrate(prefs().getInt("currentHaptic_Factor"));
  co_await pg::wait(1.0f);

  if (game->hidesControls) playerControlButtonsOut();
  showEndPanel(Winner, game->extra == Extra::TwoSeatBanners);
  // Happens only when a seat has won; a draw leaves the clock alone here.
  if (game->extra == Extra::ClockStopOnColour && ws) turnOffGameTimerCounter();
  // These losers fall after the wait, together with the panel, while the losing pair above falls
  // at once.
  if (game->extra == Extra::ThreeLosersFall && ws)
    for (const auto& s : seats())
      if (&s != ws) fell(Sumo_C[s.index - 1].get());
  slideEndButtons();
  endGameGoldAndXp(game->gold, 0.05f);
  auto& p = prefs();
  // Each finished game counts twice, once in the total and once under the key named by its row.
  p.setInt("playedGameCount", p.getInt("playedGameCount") + 1);
  const std::string counter(game->playedCounter);
  p.setInt(counter, p.getInt(counter) + 1);
  backButtonOutFunction();
  checkAdAvailable();
}

}  // namespace game
