/*
 * Decides when a match is over and who won it, either by the clock or by checks made each frame.
 * The clock routine restarts itself once per tick and hands over to endTimeUp at zero, which picks
 * a result from the stored "gameType". Meanwhile update() looks for a last ragdoll standing, then
 * for a seat that has reached its lap or point target. Results travel as plain strings, a seat or
 * team name or "Draw", into an end function that does the reporting. The end flags are read again
 * between the checks, so a frame that has already reported one end does not go on to the next
 * check.
 */
#include "match/GameController.h"

#include <cstdio>

#include "arena/FigureReferee.h"
#include "match/GameControllerDetail.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/MatchTexts.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace game {

using namespace gc_detail;

namespace {

// Pads to at least two digits, so 7 gives "07" while 120 stays "120"; the buffer has room for any
// 32-bit int.
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

// =====================================================================================
// Clock and per-frame end checks

pg::Routine GameController::gameTimeNumerator() {
  // Ticks are chained on nominal deadlines, so ninety of them take ninety real seconds.
  clockDeadline_ += 1.4;
  // The wait is for an absolute point in scaled time, so a late frame delays only its own tick and
  // not the ones after it.
  co_await waitUntilScaled(time(), clockDeadline_);
  --gameTime;
  if (auto* clock = gameTimeObject.get())
    fx::setText(clock, twoDigits(gameTime / 60) + ":" + twoDigits(gameTime % 60));
  // 75 seconds shows as "01:15". While time is left, a fresh run is started by name, the same name
  // turnOffGameTimerCounter uses to stop the chain. The tick that reaches zero starts no new run
  // and ends the match instead.
  if (gameTime >= 1) {
    startCoroutine("gameTimeNumerator");
    if (gameTime <= 5) updateLeftTimeColor();
    co_return;
  }
  endTimeUp();
}

void GameController::updateLeftTimeColor() {
  PlayStartDc();
  auto* clock = gameTimeObject.get();
  if (!clock) return;
  // Counts down through the colours: 5 seconds takes entry 0 and 1 second takes entry 4, which
  // zero shares. Outside 0 to 5 the label keeps its colour.
  if (gameTime >= 1 && gameTime <= 5)
    fx::setLabelColor(clock, colorInfoBars[5 - gameTime]);
  else if (gameTime == 0)
    fx::setLabelColor(clock, colorInfoBars[4]);
}

void GameController::turnOffGameTimerCounter() {
  stopCoroutine("gameTimeNumerator");
  if (auto* clock = gameTimeObject.get()) clock->setActive(false);
}

// Hides the real clock and lets a copy of it shrink and drop away with the time-up text. Where no
// text exists for the system language, the copy keeps the last clock reading.
void GameController::timerFadeOutFunc() {
  auto* clock = gameTimeObject.get();
  if (!clock) return;
  auto* copy = scene().instantiate(*clock, clock->transform().position(), pg::identityQuat());
  clock->setActive(false);
  if (auto text = texts::timeUp(fx::systemLanguage())) fx::setText(copy, *text);
  fx::setLabelColor(copy, pg::Color::white());
  if (auto* sprite = copy->transform().find("Sprite")) fx::setSpriteColor(&sprite->gameObject(), {1, 1, 1, 0.5f});
  // The parent is set before the scale and the move, because both are local values and the x kept
  // for the drop must be read in the new parent's space.
  copy->transform().setParent(clock->transform().parent());
  copy->transform().setLocalScale(uniform(1.5f));
  fx::tweenScale(copy, uniform(0.75f), 1.5f);
  fx::moveLocalTo(copy, {copy->transform().localPosition().x, -600, 0}, 12.0f);
}

namespace {
// The seat with the strictly top score among those in play, else "Draw".
std::string topScoreOf(const std::array<int, 4>& score, int playerCount) {
  const int n = seatsInPlayCount(playerCount);
  for (int i = 0; i < n; ++i) {
    // A tie at the top rules out both seats: 3, 5, 5, 1 gives "Draw", while 3, 5, 4, 1 gives the
    // second seat. Scores of seats out of play are never compared.
    bool top = true;
    for (int j = 0; j < n; ++j)
      if (j != i && score[j] >= score[i]) top = false;
    if (top) return std::string(seats()[i].name);
  }
  return "Draw";
}
}  // namespace

std::string GameController::highestScoreWinner() const {
  return topScoreOf({_1Player_P1_Score, _1Player_P2_Score, _1Player_P3_Score, _1Player_P4_Score}, playerCount);
}

std::string GameController::topShootingRangeScore() const {
  return topScoreOf({shootingRange1_Score, shootingRange2_Score, shootingRange3_Score, shootingRange4_Score},
                    playerCount);
}

void GameController::endTimeUp() {
  const std::string type = prefs().getString("gameType");
  std::string result;
  if (type == maps::Soccer || type == maps::Chicken) {
    timerFadeOutFunc();
    result = highestScoreWinner();
  } else if (maps::isMiniGame(type)) {
    timerFadeOutFunc();
    result = "Draw";
  } else if (type == maps::ShootingRange) {
    // The range's own end: the strictly top range score, else a draw.
    timerFadeOutFunc();
    if (playerCount >= 1 && playerCount <= 4) shootingRangeGameEnd(topShootingRangeScore());
    // The range and the figure games report through their own end functions, so they return before
    // the common report below.
    return;
  } else if (const auto* figure = figures::byType(type)) {
    if (playerCount >= 1 && playerCount <= 4) figureTimeUp(*figure);
    return;
  } else {
    return;  // the party board and unknown scenes: the clock just stops
  }
  if (playerCount >= 1 && playerCount <= 4) _GameController_GameEndFunction(result);
}

// A figure scene's clock ends its game by the game's own entry: its referee's
// row decides where there is one; otherwise figure Soccer goes to the team
// ahead and every other figure game is a draw.
void GameController::figureTimeUp(const figures::FigureGame& game) {
  timerFadeOutFunc();
  std::string result = "Draw";
  // A referee without a row counts as no referee, and the result then falls to the score rule or
  // stays a draw.
  if (auto* referee = gameObject().getComponent<FigureReferee>(); referee && referee->row()) {
    result = referee->timeUpWinner();
  } else if (game.scores == figures::Scores::Soccer) {
    const int blue = soccer1_Score, red = soccer2_Score;
    if (blue != red) result = blue > red ? "Blue" : "Red";
  }
  figureGameEnd(game, result);
}

void GameController::developerKeys() {
  auto& in = pg::Input::of(engine());
  struct BotKey {
    pg::Key key;
    int status;
    const char* line;
  };
  static constexpr std::array<BotKey, 3> kBotKeys{{
      {pg::Key::R, 0, "Easy Bot Set"}, {pg::Key::T, 1, "Normal Bot Set"}, {pg::Key::Y, 2, "Hard Bot Set"}}};
  for (const auto& k : kBotKeys)
    if (in.getDevKeyDown(k.key)) {
      prefs().setInt("currentSelectedBots_Status", k.status);
      pg::logLine(k.line);
    }
  // Runs the clock out two ticks from now.
  if (in.getDevKeyDown(pg::Key::Z)) gameTime = 2;
}

void GameController::update() {
  developerKeys();
  goldBarLabelsRegularUpdate();
  if (gameController_GameOver) return;
  checkLastRagdollStanding();
  // Tested a second time because checkLastRagdollStanding may just have reported the end.
  if (gameController_GameOver || endReported_) return;
  checkLapWins();
}

void GameController::checkLastRagdollStanding() {
  const std::string type = prefs().getString("gameType");
  if (type != maps::Combat && type != maps::Tanks && type != maps::RunAway && type != maps::KnockOut) return;
  if (endReported_) return;
  auto alive = [this](SeatColor c) {
    // A seat without a ragdoll counts as down.
    auto* r = ragdoll(seat(c));
    return r && r->isPlayerAlive;
  };
  const bool b = alive(SeatColor::Blue), r = alive(SeatColor::Red), g = alive(SeatColor::Green),
             y = alive(SeatColor::Yellow);
  std::string winner;
  switch (playerCount) {
    case 1:
    case 4:
      if (b && !r && !g && !y) winner = "Blue";
      else if (!b && r && !g && !y) winner = "Red";
      else if (!b && !r && !g && y) winner = "Yellow";
      else if (!b && !r && g && !y) winner = "Green";
      break;
    case 2:
      // Both down in the same frame is a draw, not a win for the second seat.
      if (!b && !r) winner = "Draw";
      else if (!b) winner = "Red";
      else if (!r) winner = "Blue";
      break;
    // Yellow is left out of the test, so the state of its ragdoll cannot hold up a three-player
    // end.
    case 3:
      if (b && !r && !g) winner = "Blue";
      else if (!b && r && !g) winner = "Red";
      else if (!b && !r && g) winner = "Green";
      break;
    default: break;
  }
  // Empty means the fight goes on, for example with Blue and Green both still up.
  if (winner.empty()) return;
  _GameController_GameEndFunction(winner);
  // Without this the clock would keep ticking towards endTimeUp after the winner is known.
  turnOffGameTimerCounter();
}

void GameController::checkLapWins() {
  const std::string type = prefs().getString("gameType");
  const std::array<int, 4> score{_1Player_P1_Score, _1Player_P2_Score, _1Player_P3_Score, _1Player_P4_Score};
  for (const auto& s : seats()) {
    const int v = score[s.index - 1];
    // Racing and MotoCross need the exact target while MonsterTrucks also accepts more: with a
    // target of 3, a score of 4 wins only for the trucks. The first seat in seats() order that
    // qualifies is reported and the search stops.
    const bool wins = (type == maps::Racing && v == racingWinScore) ||
                      (type == maps::MonsterTrucks && v >= monsterTrucksWinScore) ||
                      (type == maps::MotoCross && v == motoCrossWinScore);
    if (!wins) continue;
    _GameController_GameEndFunction(std::string(s.name));
    turnOffGameTimerCounter();
    return;
  }
}

}  // namespace game
