/*
 * Adds the points of a finished series game to the seat totals in the preferences, shows them on
 * the end panel and lowers the number of games left. handleCsStatementStatus takes the first
 * result and starts a coroutine, which scores it and then either asks the GameController for the
 * next game or calls showFinal. Totals and count are kept in the preferences, so the handler of
 * the next game's scene continues from them.
 */
#include "modes/ChampionshipInGameHandler.h"

#include <algorithm>
#include <array>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "match/MatchTexts.h"
#include "match/Seat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

struct WinDraw {
  std::string_view language, wins, draw;
};
// The language names are compared letter for letter with what fx::systemLanguage returns.
constexpr std::array<WinDraw, 12> kWinDraw{{
    {"Dutch", "winnen", "Gelijk"},
    {"German", "Sieg", "gleich"},
    {"Turkish", "Kazandi", "Berabere"},
    {"French", "gagner", "gleich"},
    {"English", "Wins", "Draw"},
    {"Spanish", "ganar", "igual"},
    {"Portuguese", "ganhar", "igual"},
    {"Russian", "выиграть", "равный"},
    {"Italian", "vincere", "pari"},
    {"Chinese", "赢得", "等于"},
    {"Korean", "승리", "같은"},
    {"Arabic", "يفوز", "مساو"},
}};

// Seats count from 1 in both keys. ChampionshipMode sets the same score keys to 0 when it resets a
// series.
std::string pointsKey(int seatIndex) { return "championShip_Player" + std::to_string(seatIndex) + "_CurrentScore"; }
std::string scoreLabel(int seatIndex) { return "cs_Player" + std::to_string(seatIndex) + "_Score"; }

}  // namespace

const pg::RoutineTable* ChampionshipInGameHandler::routineTable() const {
  // The name has to match the string given to startCoroutine in handleCsStatementStatus.
  static const pg::RoutineTable table{
      pg::entry("handleCsStatementStatusNum", &ChampionshipInGameHandler::handleCsStatementStatusNum)};
  return &table;
}

void ChampionshipInGameHandler::start() {
  setChampionshipEndGameTextLanguges();
  GC = gameObject().getComponent<GameController>();
}

void ChampionshipInGameHandler::setChampionshipEndGameTextLanguges() {
  const std::string language = fx::systemLanguage();
  // Set first, so a language that is not in the table ends up with the English words.
  _Wins = "Wins";
  _Draw = "Draw";
  for (const auto& w : kWinDraw)
    if (w.language == language) {
      _Wins = std::string(w.wins);
      _Draw = std::string(w.draw);
      break;
    }
}

void ChampionshipInGameHandler::handleCsStatementStatus(const std::string& Winner, int) {
  // One game per scene: a repeated end report must not lower the count again
  // and so skip a game of the series.
  if (resultTaken_) {
    pg::logLine("ChampionshipInGameHandler: this game's result is already in; \"", Winner, "\" ignored");
    return;
  }
  // Set before the coroutine starts, so a second report is turned away even while the first is
  // still being scored.
  resultTaken_ = true;
  startCoroutine("handleCsStatementStatusNum", Winner);
}

// Shows the seat's new total, not the points just added. The label jumps to five times its size
// and shrinks to scale 1 in 0.15 seconds. A missing label costs only the display, since the caller
// has already stored the total.
void ChampionshipInGameHandler::popScore(int seatIndex, int points, bool green) {
  auto* label = scene().find(scoreLabel(seatIndex));
  if (!label) return;
  fx::setText(label, std::to_string(points));
  label->transform().setLocalScale(label->transform().localScale() * 5.0f);
  fx::setLabelColor(label, green ? pg::Color::green() : pg::Color::white());
  pg::Tweens::of(*label).scale(label->transform(), pg::Vec3{1, 1, 1}, 0.15f);
}

void ChampionshipInGameHandler::setFigure(int seatIndex, const char* parameter, bool on) {
  auto* figure = scene().find("Player_" + std::to_string(seatIndex));
  auto* guy = figure ? figure->transform().find("SumoGuy") : nullptr;
  auto* animator = guy ? guy->gameObject().getComponent<pg::Animator>() : nullptr;
  if (animator) animator->setBool(parameter, on);
}

// Winner is taken by value, so the text stays valid across the waits.
pg::Routine ChampionshipInGameHandler::handleCsStatementStatusNum(std::string Winner) {
  auto& p = prefs();
  const int remaining = p.getInt("championshipMode_GameCount");
  // A count of 0 means no series game is open, so nothing is scored or shown.
  if (remaining < 1) {
    co_await pg::nextFrame();
    co_return;
  }
  if (const Seat* w = seatByName(Winner)) {
    // A win adds 5 to the stored total, so a seat with 2 points goes to 7.
    const int points = p.getInt(pointsKey(w->index)) + 5;
    p.setInt(pointsKey(w->index), points);
    popScore(w->index, points, true);
    for (const auto& s : seats()) setFigure(s.index, s.index == w->index ? "Victory" : "Defeated", true);
  } else if (Winner == "Draw") {
    // Every seat gets its two points, also those nobody plays this series.
    for (const auto& s : seats()) {
      const int points = p.getInt(pointsKey(s.index)) + 2;
      p.setInt(pointsKey(s.index), points);
      popScore(s.index, points, false);
    }
    for (const auto& s : seats()) setFigure(s.index, "Defeated", true);
  } else {
    pg::logLine("ChampionshipInGameHandler: \"", Winner, "\" is no result; no points");
  }
  // Stored before the next game is started, so the next scene reads the lowered count. A series of
  // three goes from 3 to 2 to 1 and shows the final standings when it reaches 0.
  p.setInt("championshipMode_GameCount", remaining - 1);
  // remaining still includes the game just played, so 2 or more means at least one is left.
  if (remaining >= 2) {
    co_await pg::wait(0.5f);
    if (auto* gc = GC.get() ? GC.get() : gameObject().getComponent<GameController>())
      gc->championShipNextGameStartingExecuter();
    if (auto* notice = scene().findIncludingInactive("nextGameStartingText")) notice->setActive(true);
    co_await pg::wait(0.5f);
  } else {
    showFinal();
  }
  co_await pg::nextFrame();
}

// Works from the stored totals, so it has to run after the last game's points are written.
void ChampionshipInGameHandler::showFinal() {
  auto& p = prefs();
  std::array<int, 4> points{};
  for (const auto& s : seats()) {
    // Takes back the green that popScore gave the last game's winner, who need not be the
    // champion.
    if (auto* label = scene().find(scoreLabel(s.index))) fx::setLabelColor(label, pg::Color::white());
    // Seats count from 1 and the array from 0.
    points[s.index - 1] = p.getInt(pointsKey(s.index));
  }
  const int top = *std::max_element(points.begin(), points.end());
  // One win each for seats 1 and 2 and one draw give {7, 7, 2, 2}: the top is 7 with two leaders,
  // so both are marked and the line shows the draw word.
  const auto leaders = std::count(points.begin(), points.end(), top);
  auto* line = scene().findIncludingInactive("lastChampWinner");
  if (line) line->setActive(true);
  if (leaders == 1) {
    const int champion = static_cast<int>(std::find(points.begin(), points.end(), top) - points.begin()) + 1;
    for (const auto& s : seats()) setFigure(s.index, s.index == champion ? "Victory" : "Defeated", true);
    auto* name = scene().find("cs_Player" + std::to_string(champion) + "_Name");
    if (line) fx::setText(line, fx::text(name) + " " + _Wins);
  } else {
    for (const auto& s : seats()) setFigure(s.index, "Defeated", true);
    for (const auto& s : seats()) {
      if (points[s.index - 1] != top) continue;
      // The loop above has put every figure in the defeated state, so a leader's has to be cleared
      // before the victory state is set.
      setFigure(s.index, "Defeated", false);
      setFigure(s.index, "Victory", true);
      if (auto* label = scene().find(scoreLabel(s.index))) fx::setLabelColor(label, pg::Color::green());
    }
    if (line) fx::setText(line, _Draw);
  }
  if (auto* title = scene().find("champonshipText")) title->transform().setLocalPosition({10000, 10000, 10000});
  if (auto* menu = scene().find("menuButtonEndGame")) {
    fx::moveLocalTo(menu, {0, -254, 0}, 0.9f, &easeCurveIn);
    menu->transform().setLocalScale({1.32f, 1.32f, 1.32f});
    if (auto* b = menu->getComponent<pg::Button>()) b->pressScale = 1;
  }
}

}  // namespace game
