/*
 * Plays the bots of several arena games by working a ragdoll controller from outside. Three
 * self-restarting routines do it: one presses and releases the seat's button at random, one moves
 * a run target about in RunAway, and one picks whom to chase in KnockOut. The last two meet in
 * thisPlayer_nextTarget, the object the ragdoll controller is given to go for. awake() and start()
 * choose the routine by game type, except that an objective variant takes its own path through
 * startObjective().
 */
#include "arena/StealController.h"

#include <array>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "ragdoll/APRController.h"

namespace game {

const FigureRules& StealController::rules() const {
  // game         brakes walkPush walkPrefs person bot hitPrefs stopFlags loopingBot
  static constexpr FigureRules kSteal{"Steal", true, false, false, 1, 2, false, false, true};
  return kSteal;
}

// Maps the names used by startCoroutine() to members. "TankMoveSound" leads to stealWalkSound
// here, so code that starts the walk clip by name needs no change.
const pg::RoutineTable* StealController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("_234Players_AI_", &StealController::_234Players_AI_),
      pg::entry("AI__", &StealController::AI__),
      pg::entry("knockOut_AI_FindNewTargetNum", &StealController::knockOut_AI_FindNewTargetNum),
      pg::entry("AI_", &StealController::AI_),
      // The objective figure's own walk clip stands in for the template's.
      pg::entry("TankMoveSound", &StealController::stealWalkSound),
      pg::entry("sendDataToRealPositions", &FigureController::sendDataToRealPositions),
      pg::entry("moveTank", &StealController::moveTank),
      pg::entry("stopTank", &StealController::stopTank),
      pg::entry("deadStealNum", &StealController::deadStealNum),
      pg::entry("disableDepHatNum", &StealController::disableDepHatNum),
      pg::entry("truckChainsawHitNum", &StealController::truckChainsawHitNum),
      pg::entry("startCooking_ChefBlue", &StealController::startCooking_ChefBlue),
      pg::entry("startCooking_ChefRed", &StealController::startCooking_ChefRed),
      pg::entry("startCooking_ChefGreen", &StealController::startCooking_ChefGreen),
      pg::entry("startCooking_ChefYellow", &StealController::startCooking_ChefYellow),
      pg::entry("startCooking_ChefBlue_Pos", &StealController::startCooking_ChefBlue_Pos),
      pg::entry("startCooking_ChefRed_Pos", &StealController::startCooking_ChefRed_Pos),
      pg::entry("startCooking_ChefGreen_Pos", &StealController::startCooking_ChefGreen_Pos),
      pg::entry("startCooking_ChefYellow_Pos", &StealController::startCooking_ChefYellow_Pos),
      pg::entry("startCooking_ChefBlue_Neg", &StealController::startCooking_ChefBlue_Neg),
      pg::entry("startCooking_ChefRed_Neg", &StealController::startCooking_ChefRed_Neg),
      pg::entry("startCooking_ChefGreen_Neg", &StealController::startCooking_ChefGreen_Neg),
      pg::entry("startCooking_ChefYellow_Neg", &StealController::startCooking_ChefYellow_Neg),
      pg::entry("hotDogTaken", &StealController::hotDogTaken),
      pg::entry("burgerTaken", &StealController::burgerTaken),
      pg::entry("pizzaTaken", &StealController::pizzaTaken),
      pg::entry("spawnWoods", &StealController::spawnWoods),
      pg::entry("woodFireParticleGain", &StealController::woodFireParticleGain),
      pg::entry("exitBusLights", &StealController::exitBusLights),
      pg::entry("giftPackPointNum", &StealController::giftPackPointNum),
  };
  return &table;
}

namespace {
// Blue is left out because it is the person's seat in a one-player game.
bool isBotColour(const std::string& colour) { return colour == "Red" || colour == "Green" || colour == "Yellow"; }

// Chase candidates of each bot seat, in seat order; the walk from the drawn
// place does not wrap to the front.
struct KnockOutRow {
  SeatColor seat;
  std::array<SeatColor, 3> candidates;
};
// Blue has no row, so the target search ends early for it.
constexpr std::array<KnockOutRow, 3> kKnockOutCandidates{{
    {SeatColor::Red, {SeatColor::Blue, SeatColor::Green, SeatColor::Yellow}},
    {SeatColor::Green, {SeatColor::Blue, SeatColor::Red, SeatColor::Yellow}},
    {SeatColor::Yellow, {SeatColor::Blue, SeatColor::Red, SeatColor::Green}},
}};

// The RunAway bots' target box, on the arena's open ground.
constexpr float kRunAwayMinX = -54, kRunAwayMaxX = -24, kRunAwayMinZ = 80, kRunAwayMaxZ = 100, kRunAwayY = 6;
}  // namespace

void StealController::awake() {
  // Starts with state 0, so the first pass leaves the run target where the scene put it.
  const auto& p = prefs();
  if (p.getString("gameType") == maps::RunAway && p.getInt("playerCount") == 1 && isBotColour(thisPlayerColor))
    startCoroutine("AI__", 0);
}

void StealController::start() {
  // An objective figure stops here and never enters the KnockOut search below.
  if (!variant().empty()) {
    startObjective();
    return;
  }
  if (prefs().getString("gameType") != maps::KnockOut) return;
  // Picks a target at once, since the timed routine waits 1.5 seconds before its first search.
  knockOut_AI_FindNewTarget();
  startCoroutine("knockOut_AI_FindNewTargetNum");
}

bool StealController::mayPress() const {
  return thisController && thisController->isPlayerAlive && GM && GM->GAMESTARTED_ && !GM->gameController_GameOver;
}

// Seconds to hold the button: a draw around one half, scaled by difficulty. A factor of 2 gives
// 0.85 to 1.15 seconds; an unknown difficulty gives 0, which means no hold.
float StealController::difficultyHold(int status) {
  if (!GM || status < 0 || status > 2) return 0;
  const float factor = status == 0   ? GM->constBot_Easy_MultipleFactor
                       : status == 1 ? GM->constBot_Normal_MultipleFactor
                                     : GM->constBot_Hard_MultipleFactor;
  return random().range(0.425f, 0.575f) * factor;
}

pg::Routine StealController::_234Players_AI_() {
  // Gives 0 or 1, so about half the presses are timed by difficulty and the rest use a fixed
  // range.
  const int k = random().range(0, 2);
  // Read once for the whole pass. A press that has begun is released even if the game ends during
  // the hold, so the button isn't left down.
  const bool press = mayPress();
  if (k == 0) {
    if (press && thisController) {
      thisController->movePlayerButtonDown(thisPlayerColor);
      // The difficulty is read before each of its waits, as a setting may change between them.
      for (int level = 0; level < 3; ++level)
        if (prefs().getInt("currentSelectedBots_Status") == level) co_await pg::wait(difficultyHold(level));
      // Checked again because the controller may have gone away during the wait.
      if (thisController) thisController->movePlayerButtonUp(thisPlayerColor);
    }
    co_await pg::wait(random().range(0.6f, 0.75f));
  } else {
    if (press && thisController) {
      thisController->movePlayerButtonDown(thisPlayerColor);
      co_await pg::wait(random().range(0.525f, 0.75f));
      if (thisController) thisController->movePlayerButtonUp(thisPlayerColor);
    }
    co_await pg::wait(random().range(0.45f, 0.75f));
  }
  if (GM && !GM->gameController_GameOver) startCoroutine("_234Players_AI_");
}

pg::Routine StealController::AI__(int state) {
  // Only the first pass sits out the countdown; the flag is cleared so that later passes go on
  // with the short wait.
  if (botStart_321Wait) {
    co_await pg::wait(random().range(4.0f, 5.5f));
    botStart_321Wait = false;
  }
  if (state == 1) repositionWayPoint();
  co_await pg::wait(random().range(1.0f, 1.75f));
  // The next state is 0 or 1, so the target moves on about every second pass. Once the player is
  // dead or the game over, the chain ends and nothing here starts it again.
  if (thisController && thisController->isPlayerAlive && GM && !GM->gameController_GameOver)
    startCoroutine("AI__", random().range(0, 2));
}

// Moves the existing target object and leaves the reference alone, so the ragdoll controller
// follows without being told. The new spot lies in an area 30 by 20 units at a fixed height.
void StealController::repositionWayPoint() {
  pg::GameObject* target = thisController ? thisController->thisPlayer_nextTarget.get() : nullptr;
  if (!target) {
    pg::logLine(gameObject().name, ": no run target to move");
    return;
  }
  const float x = random().range(kRunAwayMinX, kRunAwayMaxX);
  const float z = random().range(kRunAwayMinZ, kRunAwayMaxZ);
  target->transform().setPosition({x, kRunAwayY, z});
}

void StealController::knockOut_AI_FindNewTarget() {
  if (prefs().getString("gameType") != maps::KnockOut || !GM || GM->playerCount != 1) return;
  const Seat* own = seatByName(thisPlayerColor);
  const KnockOutRow* row = nullptr;
  for (const auto& r : kKnockOutCandidates)
    if (own && r.seat == own->color) row = &r;
  // A row is found only when own is set, so this check also covers the use of *own at the end.
  if (!row) return;
  pg::GameObject* target = nullptr;
  // Starts at place 0, 1 or 2 and walks to the end. If Red draws 1 it tries Green, then Yellow;
  // with both dead it takes the fallback below, even if Blue is still alive.
  for (int i = random().range(0, 3); i < 3 && !target; ++i) {
    APRController* candidate = GM->ragdoll(game::seat(row->candidates[static_cast<size_t>(i)]));
    // The root body moves with the ragdoll; its player object stays where the seat spawned.
    if (candidate && candidate->isPlayerAlive) target = candidate->Root ? candidate->Root.get() : &candidate->gameObject();
  }
  // With no living candidate found, the bot heads for this object in the arena instead of keeping
  // a dead target.
  if (!target) target = scene().find("BoxBarMidKnockOut");
  if (APRController* self = GM->ragdoll(*own)) self->thisPlayer_nextTarget = target;
}

// Searches afresh every 1.5 seconds, so a bot may change its target while the old one lives and
// drops a dead one soon. It ends only when the game type is no longer KnockOut.
pg::Routine StealController::knockOut_AI_FindNewTargetNum() {
  co_await pg::wait(1.5f);
  if (prefs().getString("gameType") != maps::KnockOut) co_return;
  knockOut_AI_FindNewTarget();
  startCoroutine("knockOut_AI_FindNewTargetNum");
}

}  // namespace game
