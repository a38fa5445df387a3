/*
 * Adds the basketball side to the carry logic of CarryFigure. A contact that takes a ball arrives
 * through itemTaken(), which buzzes, plays the grab sound and starts a bounce sound that keeps
 * restarting itself. A delivery calls scoreDelivery() and then releaseChicken(), which throws a
 * ball up and stops the bounce. AI_() drives the bot seats and starts itself again at the end of a
 * pass. The indicators, the bot and the death handling all go by the shared carry flag
 * isStealGotMoney.
 */
#include "minigames/BasketballController.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

const FigureRules& BasketballController::rules() const { return figure_rules::Basketball; }

const pg::RoutineTable* BasketballController::routineTable() const {
  static const pg::RoutineTable table = [] {
    auto t = templateRoutines();
    addCarryRoutines(t);
    t.push_back(pg::entry("BasketballerGrabBallLoopNum", &BasketballController::BasketballerGrabBallLoopNum));
    t.push_back(pg::entry("AI_", &BasketballController::AI_));
    return t;
  }();
  return &table;
}

void BasketballController::start() {
  CarryFigure::start();
  if (isThisChicken) return;
  // This is the list items() hands out. Balls that come back later are added by joinLists().
  for (auto* o : scene().findAllWithTag("BasketballBalls_")) BasketballBalls_.emplace_back(o);
}

void BasketballController::update() {
  if (isThisChicken) return;
  FigureController::update();
  // Slots follow the seat numbers less one, so seat 3 lights slot 2, the green indicator. A number
  // below 1 lights none.
  const std::array<pg::GameObject*, 4> indicators{blueScoreIndicator.get(), redScoreIndicator.get(),
                                                  greenScoreIndicator.get(), yellowScoreIndicator.get()};
  const int n = seatNumber();
  if (n >= 1)
    if (auto* o = indicators[static_cast<size_t>(n - 1)]) o->setActive(isStealGotMoney);
}

void BasketballController::buzz() const {
  if (prefs().getInt("currentSelectedHaptic_Status") == 0) fx::vibrate(50);
}

void BasketballController::itemTaken() {
  buzz();
  BasketballerGrabBall();
}

void BasketballController::scoreDelivery(const std::string& colour) {
  if (auto* g = gm()) g->basketballGameRound(colour);
}

void BasketballController::BasketballerGrabBall() {
  if (!effectsOn()) return;
  playEffect(basketballerGrabBallSound, 2.0f);
  BasketballerGrabBallLoop();
}

void BasketballController::BasketballerGrabBallLoop() {
  // Stopping first keeps a second grab from leaving two bounce loops running.
  stopCoroutine("BasketballerGrabBallLoopNum");
  startCoroutine("BasketballerGrabBallLoopNum");
}

pg::Routine BasketballController::BasketballerGrabBallLoopNum() {
  // The first bounce sounds 1.25 s after the grab, and the loop then goes on until
  // releaseChicken() or DestroyTank() stops it.
  co_await pg::wait(1.25f);
  playEffect(basketballerGrabBallSound, 0.75f);
  startCoroutine("BasketballerGrabBallLoopNum");
}

void BasketballController::BasketballerShoot() {
  playEffect(basketballerShootSound, 1.25f);
  playEffect(basketScoreSumo, 1.25f);
}

void BasketballController::BasketballerBasketSound() { playEffect(basketballerShootSound, 0.75f); }

void BasketballController::releaseChicken(const std::string& colour) {
  // Straight up from the basket, whatever the stick says.
  if (auto* ball = throwOut(colour, {0, 0, 0}, {0, basketballShootYFactor, 0})) scene().destroy(ball, 3.0f);
  // Both locks start even if throwOut() returned null, so the seat can neither deliver nor take a
  // ball for the next second.
  startCoroutine("isThisChickenCanThrowChickenNum");
  startCoroutine("isThisChickenCanGrabANewChickenNum");
  BasketballerShoot();
  stopCoroutine("BasketballerGrabBallLoopNum");
  buzz();
}

void BasketballController::DestroyTank() {
  // Read before the base call, which may clear sumoActive: the clean-up below belongs to the
  // change from in to out.
  const bool wasIn = sumoActive;
  CarryFigure::DestroyTank();
  if (!wasIn || sumoActive) return;
  // A figure that dies holding a ball loses it: no bounce, nothing to deliver after the respawn.
  stopCoroutine("BasketballerGrabBallLoopNum");
  isStealGotMoney = false;
  if (auto* bag = thisMoneyBag.get()) bag->setActive(false);
}

void BasketballController::resetSumoPlayer() {
  // Back where it died, turned as it was.
  const pg::Quat turned = transform().rotation();
  const bool was = sumoActive;
  CarryFigure::resetSumoPlayer();
  if (!was && sumoActive) transform().setRotation(turned);
}

pg::Routine BasketballController::AI_() {
  auto* g = gm();
  const char* high = "const_Bot_RandomFactor_0_5";
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver()) {
    co_await pg::wait(random().range(0.1f, 0.2f));
    constexpr std::array<float, 3> kForces{450, 500, 550};
    // Status 0, 1 or 2 gives force 450, 500 or 550 and a pause of its own; other values leave the
    // force as it was.
    for (int status = 0; status <= 2; ++status) {
      if (prefs().getInt("currentSelectedBots_Status") != status) continue;
      soccerPlayerForceFactor = kForces[static_cast<size_t>(status)];
      co_await pg::wait(botPause("const_Bot_RandomFactor_0_15", high, status));
    }
    // A carrier heads for its goal. Otherwise the bot keeps its target until that ball is
    // destroyed, which is what taking it does, and then searches again.
    if (isStealGotMoney) {
      co_await pg::wait(random().range(0.1f, 0.25f));
      if (auto* goal = botGoal()) aimAt(goal->transform().position());
    } else if (auto* target = thisPlayer_TargetChicken.get(); target && !target->isDestroyed()) {
      aimAt(target->transform().position());
    } else {
      co_await pg::wait(random().range(0.1f, 0.25f));
      if (Find_UngrabbedChicken()) aimAt(thisPlayer_TargetChicken->transform().position());
    }
    const int status = prefs().getInt("currentSelectedBots_Status");
    if (status >= 0 && status <= 2) co_await pg::wait(botPause("const_Bot_RandomFactor_0_25", high, status));
  }
  const int status = prefs().getInt("currentSelectedBots_Status");
  if (status >= 0 && status <= 2) co_await pg::wait(botPause("const_Bot_RandomFactor_0_25", high, status));
  // Never sooner than the next frame, whatever the status holds.
  co_await pg::nextFrame();
  startCoroutine("AI_");
}

}  // namespace game
