#include "arena/FigureRaceEnd.h"

#include <array>

#include "arena/FigureReferee.h"
#include "arena/RacingController2.h"
#include "arena/derbyCrashedCars.h"
#include "match/GameController.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

using Until = FigureRaceEnd::Until;

constexpr std::array<FigureRaceEnd::Row, 5> kRows{{
    {"Racing", Until::WinScore, &GameController::racingWinScore},
    {"Parking", Until::WinScore, &GameController::parkingWinScore},
    {"MonsterTrucks", Until::WinScore, &GameController::monsterTrucksWinScore},
    {"Taxi", Until::NobodyToCarry, nullptr},
    {"Derby", Until::NothingToCut, nullptr},
}};

}  // namespace

const FigureRaceEnd::Row* FigureRaceEnd::rowFor(std::string_view gameType) {
  for (const auto& r : kRows)
    if (r.game == gameType) return &r;
  return nullptr;
}

GameController* FigureRaceEnd::gm() const { return gameObject().getComponent<GameController>(); }

void FigureRaceEnd::start() {
  auto* g = gm();
  row_ = g ? rowFor(g->gameType) : nullptr;
}

bool FigureRaceEnd::finished(const Row& row) {
  auto* g = gm();
  const auto* game = figures::byType(row.game);
  auto* referee = gameObject().getComponent<FigureReferee>();
  switch (row.until) {
    case Until::WinScore:
      for (const auto& s : seats())
        if ((!referee || referee->seatPlays(s.index)) && g->figureScore(game->scores, s) >= g->*row.winScore)
          return true;
      return false;
    case Until::NobodyToCarry: {
      auto* blue = dynamic_cast<RacingController2*>(g->Race_C[0].get());
      if (!blue || blue->totalRescueGuyCount > 0) return false;
      // A car still in the game with a passenger aboard can deliver.
      for (auto& c : g->Race_C)
        if (auto* car = dynamic_cast<RacingController2*>(c.get());
            car && car->gameObject().activeInHierarchy() && car->sumoActive && car->isStealGotMoney)
          return false;
      return true;
    }
    case Until::NothingToCut: {
      // The first colour whose wrecks are all cut has won the hunt; waiting for
      // every wreck would leave each bot level with the others at the clock.
      std::set<std::string> whole;
      for (auto* wreck : scene().findComponents<derbyCrashedCars>())
        if (!wreck->isCrashedCarDestroyedTotally) whole.insert(wreck->thisColorCar);
      if (huntedColours_.empty()) {
        huntedColours_ = whole;
        return false;
      }
      for (const auto& colour : huntedColours_)
        if (!whole.count(colour)) return true;
      return false;
    }
  }
  return false;
}

void FigureRaceEnd::update() {
  auto* g = gm();
  if (!row_ || decided_ || !g || !g->GAMESTARTED_ || g->endReported()) return;
  const auto* game = figures::byType(row_->game);
  if (!game || g->gameOverFlag(game->flag) || !finished(*row_)) return;
  decided_ = true;
  auto* referee = gameObject().getComponent<FigureReferee>();
  // The top score wins, a tie at the top is a draw: as at the clock.
  g->figureGameEnd(*game, referee ? referee->timeUpWinner() : std::string("Draw"));
  g->turnOffGameTimerCounter();
}

}  // namespace game
