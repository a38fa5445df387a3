/*
 * Counts points for the figure games and closes their rounds. An entry receives a seat name and
 * passes it, directly or through a routine started by name, to figurePoint along with a constant
 * row that says what the point is worth and how it is shown. Some games stop there, while Sumo and
 * figure Soccer go on after a wait to put the figures back for another round, and Sumo and
 * MotoCross also test for a winner. Run keeps no points and looks only at which runners are still
 * active. Two flags, one for Sumo and one for figure Soccer, keep round resets from overlapping.
 */
#include <array>
#include <string>

#include "arena/ReflexController.h"
#include "arena/RunController.h"
#include "arena/SoccerController.h"
#include "arena/StealController.h"
#include "arena/SumoController.h"
#include "match/GameController.h"
#include "match/GameControllerDetail.h"
#include "match/MatchFx.h"
#include "minigames/BasketballController.h"
#include "minigames/ChickenController.h"
#include "minigames/CombatController.h"
#include "arena/FigureVehicle.h"
#include "minigames/MotoCrossController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

using figures::Scores;
using namespace gc_detail;

namespace {

// Where the figure Soccer ball goes back to after a goal.
constexpr pg::Vec3 kFigureSoccerKickOff{-57.3232f, 2.39f, -90.0f};

// Random draws one of four lines, RandomSumo does the same with a separate set for seat one, and
// Sad is a fixed line.
enum class Taunt : uint8_t { None, Random, RandomSumo, Sad };

}  // namespace

// One member of the figure games' point handler.
struct FigurePointMember {
  // Added to the score as it is, with no lower limit: a miss of -2 takes a score of 1 to -1. Zero
  // leaves the score alone but still gives the pop, sounds and label refresh.
  int amount;
  bool redFlash;
  Scores scores;
  // A member pointer, so a row can be a constant and still name a list that belongs to the
  // controller. Several games share one list.
  ObjectList GameController::*labels;
  // A plain function pointer, which keeps the rows constexpr; the lambdas given for it therefore
  // cannot capture and must get everything through their arguments.
  void (*sounds)(GameController&, const Seat&);
  Taunt taunt;
  // Pulses once for each point counted. Figure Soccer leaves it off because its routine pulses by
  // itself.
  bool perSeatHaptic;
  bool blueRedOnly;  // figure Soccer scores only its two teams
  bool shakeFirst;   // the Reflex miss shakes the camera once
};

namespace {

// Seat indices start at 1 and the array at 0. The result is null for an empty seat, so callers
// test it.
template <class C>
C* at(const std::array<pg::Ref<C>, 4>& quartet, const Seat& s) {
  return quartet[static_cast<size_t>(s.index - 1)].get();
}

// The chicken and basketball points end with the end chime on the seat's own source.
template <class C>
void chime(GameController& gc, C* seatController) {
  // A stored 0 means effects are on. The sound comes from the seat's st object where it is set,
  // otherwise from the controller's own object.
  if (!seatController || gc.prefs().getInt("effectToggleStatus") != 0) return;
  auto* source = seatController->st ? seatController->st.get() : &seatController->gameObject();
  fx::playOneShot(source, gc.endGameSound, 0.75f);
}

constexpr FigurePointMember kSumoRound{1, false, Scores::Sumo, &GameController::sumoScoreUIObects,
                                 [](GameController& gc, const Seat& s) {
                                   if (auto* c = at(gc.Sumo_C, s)) c->scoreSumo();
                                 },
                                 Taunt::RandomSumo, false, false, false};
// Uses the same label list as Sumo, but its scores live in the Soccer set and seats 3 and 4 are
// refused.
constexpr FigurePointMember kSoccerGoal{1, false, Scores::Soccer, &GameController::sumoScoreUIObects,
                                  [](GameController& gc, const Seat& s) {
                                    if (auto* c = at(gc.Soccer_C, s)) c->scoreSumo();
                                  },
                                  Taunt::Random, false, true, false};
constexpr FigurePointMember kStealPoint{1, false, Scores::Steal, &GameController::sumoScoreUIObects,
                                  [](GameController& gc, const Seat& s) {
                                    if (auto* c = at(gc.Steal_C, s)) c->scoreSumo();
                                  },
                                  Taunt::Random, true, false, false};
// Works on the same Steal scores that kStealPoint adds to, so a take-back undoes one earlier
// point.
constexpr FigurePointMember kRestaurantTakeBack{-1, false, Scores::Steal, &GameController::sumoScoreUIObects,
                                          [](GameController& gc, const Seat& s) {
                                            if (auto* c = at(gc.Steal_C, s)) c->playScoreRestaurantNeg();
                                          },
                                          Taunt::Sad, true, false, false};
// The chime follows the seat's own score call, and does nothing when the seat has no controller.
constexpr FigurePointMember kChickenPoint{1, false, Scores::Chicken, &GameController::sumoScoreUIObects,
                                    [](GameController& gc, const Seat& s) {
                                      auto* c = at(gc.Chicken_C, s);
                                      if (c) c->scoreSumo();
                                      chime(gc, c);
                                    },
                                    Taunt::Random, false, false, false};
constexpr FigurePointMember kBasketballPoint{1, false, Scores::Basketball, &GameController::sumoScoreUIObects,
                                       [](GameController& gc, const Seat& s) {
                                         auto* c = at(gc.Basketball_C, s);
                                         if (c) c->BasketballerBasketSound();
                                         chime(gc, c);
                                       },
                                       Taunt::Random, false, false, false};
constexpr FigurePointMember kReflexCatch{1, false, Scores::Reflex, &GameController::reflexScoreUIObects,
                                   [](GameController& gc, const Seat& s) {
                                     if (auto* c = at(gc.Reflex_C, s)) {
                                       c->scoreSumo();
                                       c->playScoreReflexPos();
                                     }
                                   },
                                   Taunt::None, true, false, false};
// The only row that flashes red and shakes the camera. Its sounds function also starts the fail
// indicator, which needs no controller on the seat.
constexpr FigurePointMember kReflexMiss{-2, true, Scores::Reflex, &GameController::reflexScoreUIObects,
                                  [](GameController& gc, const Seat& s) {
                                    if (auto* c = at(gc.Reflex_C, s)) c->playScoreReflexNeg();
                                    gc.failIndicatorPlayer(std::string(s.name));
                                  },
                                  Taunt::None, true, false, true};
// The target has added its points already.
constexpr FigurePointMember kShootingRangeHit{0, false, Scores::ShootingRange, &GameController::reflexScoreUIObects,
                                        [](GameController& gc, const Seat& s) {
                                          if (auto* c = at(gc.Combat_C, s)) c->scoreTank();
                                        },
                                        Taunt::None, true, false, false};
constexpr FigurePointMember kMotoCrossLap{1, false, Scores::MotoCross, &GameController::racingScoreUIObects,
                                    [](GameController& gc, const Seat& s) {
                                      if (auto* c = at(gc.MotoCross_C, s)) {
                                        c->scoreSumo();
                                        c->playScoreRacing();
                                      }
                                    },
                                    Taunt::None, true, false, false};

// The cars' and trucks' points show on the lap labels; the vehicle sounds its own score.
void vehiclePointSound(const std::array<SeatControllerRef, 4>& quartet, const Seat& s) {
  // The seats hold a general controller type, so the cast picks out figure vehicles; an empty seat
  // or another kind of controller stays silent.
  if (auto* v = dynamic_cast<FigureVehicle*>(at(quartet, s))) v->playScoreRacing();
}
constexpr FigurePointMember kRacingPoint{1, false, Scores::Racing, &GameController::racingScoreUIObects,
                                         [](GameController& gc, const Seat& s) { vehiclePointSound(gc.Race_C, s); },
                                         Taunt::None, true, false, false};
constexpr FigurePointMember kMonsterTrucksPoint{
    1, false, Scores::MonsterTrucks, &GameController::racingScoreUIObects,
    [](GameController& gc, const Seat& s) { vehiclePointSound(gc.MonsterTrucks_C, s); }, Taunt::None, true, false,
    false};

}  // namespace

// The one point handler of the figure games; each member differs only in its row.
void GameController::figurePoint(const FigurePointMember& m, const std::string& Winner) {
  static constexpr std::array<const char*, 4> kTaunts{"Easy", ":D", "EZ PZ", "Hahaha"};
  static constexpr std::array<const char*, 4> kSumoSeatOneTaunts{"EASY XD", ":D HAH", "EZ PZ :D", "HAHAHA"};
  const ObjectList& labels = this->*m.labels;
  // The label lists may be shorter than four, and a seat past the end simply has no label. Both
  // the pop and the text below go through this lookup.
  auto label = [&labels](const Seat& s) {
    const auto i = static_cast<size_t>(s.index - 1);
    return i < labels.size() ? labels[i].get() : nullptr;
  };
  // Sits outside the loop, so the shake comes even when no seat's point is counted.
  if (m.shakeFirst) ShakeCam();
  for (const auto& s : seats()) {
    // A name that matches no seat falls through the whole loop, leaving the scores untouched.
    if (s.name != Winner || (m.blueRedOnly && s.index > 2)) continue;
    if (!seatPlays(s)) {
      pg::logLine("GameController: seat ", s.name, " is not in play; its point is not counted");
      continue;
    }
    // The score changes before the pop and the sounds, so whatever they read is already the new
    // value.
    figureScore(m.scores, s) += m.amount;
    scorePop(label(s), m.redFlash ? pg::Color::red() : pg::Color::green());
    m.sounds(*this, s);
    if (m.taunt == Taunt::Sad) {
      createHudTextsHumiliate(Winner, ":(");
    } else if (m.taunt != Taunt::None) {
      // The pick indexes arrays of four lines, so the range has to change with them if a line is
      // added to or taken from both.
      const int pick = random().range(0, 4);
      const bool seatOne = m.taunt == Taunt::RandomSumo && s.index == 1;
      createHudTextsHumiliate(Winner, (seatOne ? kSumoSeatOneTaunts : kTaunts)[static_cast<size_t>(pick)]);
    }
    if (m.perSeatHaptic) hapticPulse();
  }
  // All labels are rewritten and not only the scorer's. This is how points added elsewhere, as in
  // the shooting range with its amount of 0, reach the screen.
  for (const auto& s : seats())
    if (auto* l = label(s)) fx::setText(l, std::to_string(figureScore(m.scores, s)));
}

// =====================================================================================
// Sumo

void GameController::sumoGameRoundEnd(std::string Winner) {
  // A report while a round end is under way is dropped.
  if (!sumoGameCanResetRoundFlag) return;
  // The routine raises the flag again only after its wait, so clearing it after the start cannot
  // undo that.
  startCoroutine("sumoGameRoundEndNum", Winner);
  sumoGameCanResetRoundFlag = false;
}

pg::Routine GameController::sumoGameRoundEndNum(std::string Winner) {
  _scoredInfoUpdate(Winner);
  figurePoint(kSumoRound, Winner);
  // Who is still standing is read after this pause, so a figure that goes down during it counts as
  // down.
  co_await pg::wait(0.75f);

  const Seat* atThree = nullptr;
  int seatsAtThree = 0;
  // Three points decide the game, and only when exactly one seat has them: 3, 2, 1, 0 ends it,
  // while 2, 2, 1, 0 starts another round.
  for (const auto& s : seats())
    if (figureScore(Scores::Sumo, s) == 3) {
      atThree = &s;
      ++seatsAtThree;
    }
  if (seatsAtThree == 1) {
    turnOffGameTimerCounter();
    auto active = [this](int index) {
      auto* c = Sumo_C[static_cast<size_t>(index - 1)].get();
      return c && c->sumoActive;
    };
    // The last figure standing is preferred to the seat with three points. With two players that
    // is the opponent of the one who is down; if both are still active, it stays null and the
    // points decide.
    const Seat* winner = nullptr;
    if (playerCount == 2) {
      if (!active(1))
        winner = seatByIndex(2);
      else if (!active(2))
        winner = seatByIndex(1);
    } else if (const int n = seatsInPlayCount(playerCount); n > 0) {
      int count = 0;
      for (int i = 1; i <= n; ++i)
        if (active(i)) {
          ++count;
          winner = seatByIndex(i);
        }
      // The loop leaves the last active seat it met, which means something only if it was the only
      // one.
      if (count != 1) winner = nullptr;
    }
    // With no single figure left standing the seat that reached three points takes it.
    sumoGameEnd(std::string((winner ? winner : atThree)->name));
  } else {
    ++sumoRoundCount;
    for (auto& c : Sumo_C)
      if (auto* figure = c.get()) figure->resetSumoPlayer();
    startIndicatorPlayer();
  }
  // Raised last, so reports made while the figures are being put back are still dropped.
  sumoGameCanResetRoundFlag = true;
}

// =====================================================================================
// Figure Soccer

void GameController::soccerGameRound(std::string Winner) { startCoroutine("soccerGameRoundNum", Winner); }

pg::Routine GameController::soccerGameRoundNum(std::string Winner) {
  _scoredInfoUpdate(Winner);
  // Asked of the first seat's controller only, whichever side scored, so one goal makes one such
  // call.
  if (auto* c = Soccer_C[0].get()) c->scoreGoalNet();
  hapticPulse();
  figurePoint(kSoccerGoal, Winner);
  // A second goal inside the reset's wait joins the reset already coming, so
  // the figures and the ball are put back once.
  if (figureSoccerResetPending_) co_return;
  // Raised before the wait and lowered right after it. Goals at 0 and 1.0 seconds both count, but
  // only the first goes on, and a single reset follows at 1.5.
  figureSoccerResetPending_ = true;
  co_await pg::wait(1.5f);
  figureSoccerResetPending_ = false;

  if (auto* c = Soccer_C[0].get()) c->scoreSoccerWistle();
  ++sumoRoundCount;
  for (auto& c : Soccer_C)
    if (auto* figure = c.get()) figure->resetSumoPlayer();
  // The ball is looked up by name at each reset; if it is not found, that is logged and the round
  // still restarts.
  if (auto* ball = scene().find("soccerBall_"))
    fx::placeBodyAtRest(ball, kFigureSoccerKickOff);
  else
    pg::logLine("GameController: no \"soccerBall_\" to put back");
  // Comes after the ball is back at its kick-off spot, so scoring reopens only once it has left
  // the goal.
  soccerGameCanGoal = true;
  startIndicatorPlayer();
}

// =====================================================================================
// Steal, Restaurant, Chicken, Basketball

pg::Routine GameController::stealGameRoundNum(std::string Winner) {
  // The point is counted as soon as the routine runs; the one-frame wait after it delays nothing
  // but the routine's end.
  figurePoint(kStealPoint, Winner);
  co_await pg::nextFrame();
}

pg::Routine GameController::stealGameRoundNum2() { co_await pg::nextFrame(); }

void GameController::restaurantGameRoundNeg(std::string Winner) {
  // The field, not the stored key: the figure scene's own game type.
  if (gameType == "Restaurant") startCoroutine("restaurantGameRoundNumNeg", Winner);
}

pg::Routine GameController::restaurantGameRoundNumNeg(std::string Winner) {
  // Takes one point from the named seat, then rewrites the labels like a gain does.
  figurePoint(kRestaurantTakeBack, Winner);
  co_await pg::nextFrame();
}

void GameController::chickenGameRound(std::string Winner) { startCoroutine("chickenGameRoundNum", Winner); }

pg::Routine GameController::chickenGameRoundNum(std::string Winner) {
  figurePoint(kChickenPoint, Winner);
  co_await pg::nextFrame();
}

void GameController::basketballGameRound(std::string Winner) { startCoroutine("basketballGameRoundNum", Winner); }

pg::Routine GameController::basketballGameRoundNum(std::string Winner) {
  figurePoint(kBasketballPoint, Winner);
  co_await pg::nextFrame();
}

// =====================================================================================
// Reflex, Shooting Range, MotoCross

void GameController::reflexGameRoundPos(std::string Winner) { figurePoint(kReflexCatch, Winner); }
void GameController::reflexGameRoundNeg(std::string Winner) { figurePoint(kReflexMiss, Winner); }
// Tests for no winner; the range is decided when its clock runs out, in endTimeUp.
void GameController::shootingRangeGameRound(std::string Winner) { figurePoint(kShootingRangeHit, Winner); }

void GameController::motoCrossGameRound(std::string Winner) {
  figurePoint(kMotoCrossLap, Winner);
  const Seat* winner = nullptr;
  int atWinScore = 0;
  // All seats are looked at after the lap is added, not only the one that scored. The score must
  // equal the target exactly.
  for (const auto& s : seats())
    if (figureScore(Scores::MotoCross, s) == motoCrossWinScore) {
      winner = &s;
      ++atWinScore;
    }
  // Also keeps winner from being used while it is null, since one match guarantees it was set.
  if (atWinScore != 1) return;
  motoCrossGameEnd(std::string(winner->name));
  turnOffGameTimerCounter();
}

// Adds the point and refreshes the lap labels without looking for a winner.
void GameController::racingGameRound(std::string Winner) { figurePoint(kRacingPoint, Winner); }
void GameController::monsterTrucksGameRound(std::string Winner) {
  // Trucks coast on after the end, and a wreck cut then must not change the result shown.
  if (endReported()) return;
  figurePoint(kMonsterTrucksPoint, Winner);
}

// =====================================================================================
// Run

pg::Routine GameController::startRunGameInit() {
  int runners = 0;
  // Two to four players start that many runners, and a single player starts four unless testMode
  // is on. In the remaining cases the count stays 0 and nobody is set moving.
  if (playerCount >= 2 && playerCount <= 4) runners = playerCount;
  if (playerCount == 1 && !testMode) runners = 4;
  for (int i = 0; i < runners; ++i)
    if (auto* r = Run_C[static_cast<size_t>(i)].get()) {
      r->moveTank();
      r->exitcrouchAnimPlayer();
    }
  co_await pg::wait(1.0f);
  // In test mode the camera stays where it is.
  if (testMode) co_return;
  if (auto* cam = runCamera.get()) {
    // The target is relative to where the camera stands now, and linear easing keeps its speed
    // even: a runCamFloatTime of 50 would mean 20 units a second. The handle is kept so that
    // figureGameEndNum can stop the move.
    runCamTween = pg::Tweens::of(*cam).move(cam->transform(), cam->transform().position() + pg::Vec3{-1000, 0, 0},
                                            runCamFloatTime);
    runCamTween.ease(pg::Ease::Linear);
  }
}

// The name passed in is ignored. The result comes from runActive alone, so a runner that is out
// must have it cleared before this is called.
void GameController::runGameRoundEnd(std::string) {
  auto active = [this](int index) {
    auto* r = Run_C[static_cast<size_t>(index - 1)].get();
    return r && r->runActive;
  };
  if (playerCount == 2) {
    // The opponent of the runner that is out wins; while both are active the race goes on.
    if (!active(1))
      runGameEnd("Red");
    else if (!active(2))
      runGameEnd("Blue");
    return;
  }
  const int n = seatsInPlayCount(playerCount);
  const Seat* last = nullptr;
  int count = 0;
  for (int i = 1; i <= n; ++i)
    if (active(i)) {
      ++count;
      last = seatByIndex(i);
    }
  // Anything but one active runner ends nothing here. With only seat 3 left of four, the game goes
  // to Green.
  if (count == 1) runGameEnd(std::string(last->name));
}

}  // namespace game
