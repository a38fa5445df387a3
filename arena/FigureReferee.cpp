#include "arena/FigureReferee.h"

#include "arena/FigureController.h"
#include "arena/derbyCrashedCars.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "ragdoll/TamskJoystick.h"

namespace game {

namespace {

using Rule = FigureReferee::EndRule;
using TimeUp = FigureReferee::TimeUpRule;

// Later figure games add their rows here.
constexpr std::array<FigureReferee::Row, 27> kRows{{
    {"Sumo", 0b1111, Rule::RoundsToPoints, TimeUp::HighestScore, false},
    {"KnockOut", 0b1111, Rule::LastStanding, TimeUp::Draw, false},
    // One-person Soccer is one against one: the person and the seat-2 bot.
    {"Soccer", 0b0011, Rule::OwnGame, TimeUp::HighestScore, true},
    {"RunAway", 0b1111, Rule::LastStanding, TimeUp::Draw, true},
    {"Tanks", 0b1111, Rule::LastStanding, TimeUp::Draw, false, "Tank", true, true},
    {"WarShips", 0b1111, Rule::LastStanding, TimeUp::Draw, false, {}, true, true},
    {"Reflex", 0b1111, Rule::OwnGame, TimeUp::HighestScore, false, {}, true, false, true},
    // The runners' own escape starts on a bump; the match controller starts the run.
    {"Run", 0b1111, Rule::Runners, TimeUp::Draw, false, {}, false, false, false, "startRunGameInit"},
    // The vehicles' games end by their own points; the clock goes to the most points.
    {"MotoCross", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true},
    {"Racing", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true},
    {"Parking", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Racing"},
    {"Taxi", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Racing"},
    {"MonsterTrucks", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true},
    {"Derby", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "MonsterTrucks"},
    // The objective arenas: points through the figures' own handlers, the most at time up;
    // an absent seat's boat goes with it.
    {"Steal", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"Street", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"GiftPack", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"PopABalloon", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"WreckedShip", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"Seed", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"Restaurant", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    {"Camping", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, "Steal", true, false, false, {}, "boatTrigger_"},
    // The push duels end on their own finish (a car home, a popped balloon, the rope's line) or at the clock.
    // An absent seat's car or balloon goes with it.
    {"PushCars", 0b1111, Rule::OwnGame, TimeUp::HighestScore, false, {}, true, true, false, {}, "SR_Veh_MuscleCar_"},
    {"PumpUp", 0b1111, Rule::OwnGame, TimeUp::HighestScore, false, "PushCars", true, true, false, {}, "Balloon_"},
    {"PullTheRope", 0b1111, Rule::OwnGame, TimeUp::HighestScore, false, "PushCars", true, true},
    // The carry games go to the most deliveries; an absent seat's boat goes with it.
    {"Chicken", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, {}, true, true, false, {}, "boatTrigger_"},
    {"Basketball", 0b1111, Rule::OwnGame, TimeUp::HighestScore, true, {}, true, true, false, {}, "boatTrigger_"},
}};

std::string seatPrefixOf(const FigureReferee::Row& r) {
  return std::string(r.seatPrefix.empty() ? r.game : r.seatPrefix);
}

}  // namespace

const FigureReferee::Row* FigureReferee::rowFor(std::string_view gameType) {
  for (const auto& r : kRows)
    if (r.game == gameType) return &r;
  return nullptr;
}

const pg::RoutineTable* FigureReferee::routineTable() const {
  static const pg::RoutineTable table{pg::entry("newRoundNum", &FigureReferee::newRoundNum)};
  return &table;
}

GameController* FigureReferee::gm() const { return gameObject().getComponent<GameController>(); }

std::string FigureReferee::seatObjectName(std::string_view gameType, int seatIndex) {
  const Row* r = rowFor(gameType);
  return r ? seatPrefixOf(*r) + "_" + std::to_string(seatIndex) : std::string();
}

FigureController* FigureReferee::figure(int seatIndex) const {
  if (!row_) return nullptr;
  auto* o = scene().findIncludingInactive(seatPrefixOf(*row_) + "_" + std::to_string(seatIndex));
  return o ? o->getComponent<FigureController>() : nullptr;
}

bool FigureReferee::seatPlays(int seatIndex) const {
  if (!row_ || seatIndex < 1 || seatIndex > 4) return false;
  if (people_ == 1) return (row_->onePersonSeats >> (seatIndex - 1)) & 1;
  return seatInPlay(people_, seatIndex);
}

void FigureReferee::start() {
  auto* g = gm();
  row_ = g ? rowFor(g->gameType) : nullptr;
  if (!row_) {
    pg::logLine("FigureReferee: no figure game \"", g ? g->gameType : std::string(), "\" to referee");
    return;
  }
  people_ = prefs().getInt("playerCount");
  switchOffAbsentSeats();
}

void FigureReferee::switchOffAbsentSeats() {
  for (const auto& s : seats()) {
    const bool plays = seatPlays(s.index);
    // A bot's control is no use to the person, and an absent seat has nothing on screen.
    const bool person = s.index == 1 || (people_ > 1 && plays);
    if (auto* stick = scene().findIncludingInactive(s.joystickObjectName()))
      TamskJoystick::setStickShown(*stick, row_->sticks && person);
    if (!plays) {
      if (auto* g = gm()) g->takeSeatOutOfPlay(s);
      // The derby's wrecks of that colour would score for nobody.
      for (auto* wreck : scene().findComponents<derbyCrashedCars>())
        if (wreck->thisColorCar == s.name) wreck->gameObject().setActive(false);
    }
    auto* f = figure(s.index);
    if (!f) continue;
    if (auto* button = f->tankControlButton.get()) button->setActive(person);
    if (plays) continue;
    if (!row_->seatProps.empty())
      if (auto* prop = scene().find(std::string(row_->seatProps) + std::string(s.name))) prop->setActive(false);
    f->inPlayFlag() = false;
    if (auto* o = f->arrowIndicatorObj.get()) o->setActive(false);
    f->gameObject().setActive(false);
  }
}

void FigureReferee::update() {
  auto* g = gm();
  if (!row_ || !g || !g->GAMESTARTED_) return;
  if (!botsStarted_) startBots();
  // A game that ends itself (the rope's line) stops the clock too.
  if (row_->stopsClock && !clockStopped_ && g->endReported()) {
    clockStopped_ = true;
    g->turnOffGameTimerCounter();
  }
  judge();
  if (row_->winnerCheers) cheerWinner();
}

void FigureReferee::startBots() {
  botsStarted_ = true;
  auto* g = gm();
  if (!row_->goRoutine.empty()) g->startCoroutine(row_->goRoutine);
  if (!g->isAI || !row_->botsAtGo) return;
  for (int i = 2; i <= 4; ++i)
    if (auto* f = figure(i); f && seatPlays(i)) f->startCoroutine("AI_");
}

void FigureReferee::judge() {
  auto* g = gm();
  if (gameDecided_ || g->endReported() || row_->end == Rule::OwnGame) return;
  const figures::FigureGame* game = figures::byType(row_->game);
  if (game && g->gameOverFlag(game->flag)) return;
  if (row_->end == Rule::Runners) {
    judgeRunners();
    return;
  }
  int inPlay = 0, standing = 0;
  const Seat* last = nullptr;
  for (const auto& s : seats()) {
    if (!seatPlays(s.index)) continue;
    ++inPlay;
    if (auto* f = figure(s.index); f && f->inPlayFlag()) {
      ++standing;
      last = &s;
    }
  }
  if (row_->end == Rule::RoundsToPoints) {
    if (roundDecided_) {
      roundDecided_ = standing < inPlay;
      return;
    }
    if (standing > 1) return;
    roundDecided_ = true;
    if (standing == 1)
      g->sumoGameRoundEnd(std::string(last->name));
    else
      startCoroutine("newRoundNum");
    return;
  }
  if (standing > 1) return;
  endGame(standing == 1 ? std::string(last->name) : "Draw");
}

void FigureReferee::decide(const std::string& winner) {
  auto* g = gm();
  if (!row_ || !g || gameDecided_ || g->endReported()) return;
  endGame(winner);
}

void FigureReferee::endGame(const std::string& winner) {
  gameDecided_ = true;
  auto* g = gm();
  if (const auto* game = figures::byType(row_->game)) g->figureGameEnd(*game, winner);
  if (row_->stopsClock) g->turnOffGameTimerCounter();
}

void FigureReferee::judgeRunners() {
  auto* g = gm();
  if (g->runGameInstaWin) {
    endGame(g->runGameInstaWinName);
    return;
  }
  // The match controller ends the game when one runner is left.
  g->runGameRoundEnd("");
  if (g->endReported()) {
    gameDecided_ = true;
    return;
  }
  for (const auto& s : seats())
    if (auto* f = figure(s.index); f && seatPlays(s.index) && f->inPlayFlag()) return;
  endGame("Draw");
}

void FigureReferee::cheerWinner() {
  auto* g = gm();
  if (cheered_ || !g->endReported()) return;
  cheered_ = true;
  const Seat* s = seatByName(g->winner());
  if (auto* f = s ? figure(s->index) : nullptr) f->winAnimationPlay();
}

pg::Routine FigureReferee::newRoundNum() {
  // As after a point: the same pause, then every figure back at its start.
  co_await pg::wait(0.75f);
  auto* g = gm();
  if (!g || g->endReported()) co_return;
  ++g->sumoRoundCount;
  for (const auto& s : seats())
    if (auto* f = figure(s.index); f && seatPlays(s.index)) f->resetSumoPlayer();
  g->startIndicatorPlayer();
}

std::string FigureReferee::timeUpWinner() const {
  auto* g = gm();
  const figures::FigureGame* game = row_ ? figures::byType(row_->game) : nullptr;
  if (!g || !game || row_->timeUp == TimeUp::Draw) return "Draw";
  const Seat* best = nullptr;
  int bestScore = 0;
  bool tie = false;
  for (const auto& s : seats()) {
    if (!seatPlays(s.index)) continue;
    const int v = g->figureScore(game->scores, s);
    if (!best || v > bestScore) {
      best = &s;
      bestScore = v;
      tie = false;
    } else if (v == bestScore) {
      tie = true;
    }
  }
  return best && !tie ? std::string(best->name) : "Draw";
}

}  // namespace game
