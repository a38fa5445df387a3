/*
 * Spawns pick-ups during play and runs the timed effects they trigger. powerUpGenerator loops: it
 * waits, draws a place, a colour and a kind, and copies a template. When the ball touches a copy,
 * powerUps_Taken finds its colour and name in kEffects, works out a side from lastHit and calls a
 * start method on the ball's powerUps_. That method stops the family's running routines and starts
 * a new one, which sets a value, waits and restores it. Strings tie this together: object names
 * link the kind tables to kEffects, and routine names link the start and cancel methods to
 * routineTable.
 */
#include "classic_soccer/powerUps_.h"

#include <string>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/PlayerController2.h"
#include "classic_soccer/effectController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Transition.h"

namespace game {

namespace {

using Template = pg::Ref<pg::GameObject> powerUps_::*;
// Pairs the name given to a spawned copy with the field that holds its template. The name must
// also stand in kEffects, or touching the pick-up would do nothing to the game.
struct Kind {
  const char* name;
  Template field;
};
using P = powerUps_;
// powerUpGenerator indexes the three tables with draws of 2, 6 and 6 kinds; those literals must
// follow any change in the number of rows.
constexpr Kind kYellowKinds[] = {{"YELLOWpowerupballBiggerObj", &P::YELLOWpowerupballBiggerObj},
                                 {"YELLOWpowerupballSmallerObj", &P::YELLOWpowerupballSmallerObj}};
constexpr Kind kRedKinds[] = {{"REDpowerupPlayerJumpDecrease", &P::REDpowerupPlayerJumpDecrease},
                              {"REDpowerupPlayerOwnFreeze", &P::REDpowerupPlayerOwnFreeze},
                              {"REDpowerupBasketOppDecrease", &P::REDpowerupBasketOppDecrease},
                              {"REDpowerupBasketOwnIncrease", &P::REDpowerupBasketOwnIncrease},
                              {"REDpowerupHeadOppIncrease", &P::REDpowerupHeadOppIncrease},
                              {"REDpowerupHeadOwnDecrease", &P::REDpowerupHeadOwnDecrease}};
constexpr Kind kGreenKinds[] = {{"GREENpowerupPlayerJumpIncrease", &P::GREENpowerupPlayerJumpIncrease},
                                {"GREENpowerupPlayerOppFreeze", &P::GREENpowerupPlayerOppFreeze},
                                {"GREENpowerupBasketOwnDecrease", &P::GREENpowerupBasketOwnDecrease},
                                {"GREENpowerupBasketOppIncrease", &P::GREENpowerupBasketOppIncrease},
                                {"GREENpowerupHeadOwnIncrease", &P::GREENpowerupHeadOwnIncrease},
                                {"GREENpowerupHeadOppDecrease", &P::GREENpowerupHeadOppDecrease}};

// What a pick-up does, and the side it goes to by who touched the ball last.
struct Effect {
  const char* colour;
  const char* name;
  // Each row sets one of these two pointers and leaves the other null. The yellow rows carry -1 as
  // their sides, which is not read because their effects take no side.
  void (powerUps_::*withSide)(int);
  void (powerUps_::*withoutSide)();
  int sideIfRedLast, sideIfBlueLast;
};
// With red last on the ball, GREENpowerupPlayerOppFreeze picks side 1 and freezes the blue
// figures, while REDpowerupPlayerOwnFreeze picks side 0 and freezes the red ones.
constexpr Effect kEffects[] = {
    {"yellow", "YELLOWpowerupballBiggerObj", nullptr, &P::ballBig, -1, -1},
    {"yellow", "YELLOWpowerupballSmallerObj", nullptr, &P::ballSmall, -1, -1},
    {"green", "GREENpowerupHeadOwnIncrease", &P::PlayerHeadIncrease, nullptr, 0, 1},
    {"green", "GREENpowerupHeadOppDecrease", &P::PlayerHeadDecrease, nullptr, 1, 0},
    {"green", "GREENpowerupPlayerJumpIncrease", &P::PlayerJumpIncrease, nullptr, 0, 1},
    {"green", "GREENpowerupPlayerOppFreeze", &P::PlayerFreeze, nullptr, 1, 0},
    {"green", "GREENpowerupBasketOwnDecrease", &P::PlayerBasketDecrease, nullptr, 0, 1},
    {"green", "GREENpowerupBasketOppIncrease", &P::PlayerBasketIncrease, nullptr, 1, 0},
    {"red", "REDpowerupHeadOppIncrease", &P::PlayerHeadIncrease, nullptr, 0, 1},
    {"red", "REDpowerupHeadOwnDecrease", &P::PlayerHeadDecrease, nullptr, 0, 1},
    {"red", "REDpowerupPlayerJumpDecrease", &P::PlayerJumpDecrease, nullptr, 0, 1},
    {"red", "REDpowerupPlayerOwnFreeze", &P::PlayerFreeze, nullptr, 0, 1},
    {"red", "REDpowerupBasketOppDecrease", &P::PlayerBasketDecrease, nullptr, 1, 0},
    {"red", "REDpowerupBasketOwnIncrease", &P::PlayerBasketIncrease, nullptr, 0, 1},
};

// Figure 1 and 2 of a side, and its goal, with the normal jump and goal values.
struct Side {
  const char* figure1;
  const char* figure2;
  const char* goal;
  pg::Vec3 goalScale, goalPosition;
};
// The order matters: index 0 is red and 1 is blue, as the sides in kEffects assume. The z scale is
// negative for red and positive for blue, so the goals cannot share one value.
constexpr Side kSides[] = {{"RedPlayer1", "RedPlayer2", "Kale_Red", {4.34f, 5, -4.705307f}, {0, 3.18f, 10.39f}},
                           {"BluePlayer1", "BluePlayer2", "Kale_Blue", {4.34f, 5, 4.705307f}, {0, 3.18f, -10.5f}}};
constexpr float kJumpFigure1 = 8800, kJumpFigure2 = 7600;

// Any other number gives null, which callers take as nothing to do, so a wrong side does not index
// outside kSides.
const Side* sideOf(int side) { return side == 0 || side == 1 ? &kSides[side] : nullptr; }

PlayerController2* figure(pg::Scene& s, const char* name) {
  auto* o = s.find(name);
  return o ? o->getComponent<PlayerController2>() : nullptr;
}

effectController* sounds(pg::Scene& s) {
  auto* o = s.findWithTag("effectSource");
  return o ? o->getComponent<effectController>() : nullptr;
}

}  // namespace

const pg::RoutineTable* powerUps_::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("startpowerUpSpawn", &P::startpowerUpSpawn),
      pg::entry("stoppowerUpSpawn", &P::stoppowerUpSpawn),
      pg::entry("deleteCurrentPowerUps", &P::deleteCurrentPowerUps),
      pg::entry("fullReset", &P::fullReset),
      pg::entry("cancelHeadMeasures", &P::cancelHeadMeasures),
      pg::entry("cancelBasketMeasures", &P::cancelBasketMeasures),
      pg::entry("cancelPlayerJumpEffect", &P::cancelPlayerJumpEffect),
      pg::entry("cancelPlayerFreeze", &P::cancelPlayerFreeze),
      pg::entry("cancelBallMeasures", &P::cancelBallMeasures),
      pg::entry("ballBig", &P::ballBig),
      pg::entry("ballSmall", &P::ballSmall),
      pg::entry("PlayerHeadIncrease", &P::PlayerHeadIncrease),
      pg::entry("PlayerHeadDecrease", &P::PlayerHeadDecrease),
      pg::entry("PlayerJumpIncrease", &P::PlayerJumpIncrease),
      pg::entry("PlayerJumpDecrease", &P::PlayerJumpDecrease),
      pg::entry("PlayerFreeze", &P::PlayerFreeze),
      pg::entry("PlayerBasketIncrease", &P::PlayerBasketIncrease),
      pg::entry("PlayerBasketDecrease", &P::PlayerBasketDecrease),
      pg::entry("powerUpGenerator", &P::powerUpGenerator),
      pg::entry("powerUp_BallBigger", &P::powerUp_BallBigger),
      pg::entry("powerUp_BallSmaller", &P::powerUp_BallSmaller),
      pg::entry("powerUp_PlayerHeadIncrease", &P::powerUp_PlayerHeadIncrease),
      pg::entry("powerUp_PlayerHeadDecrease", &P::powerUp_PlayerHeadDecrease),
      pg::entry("powerUp_PlayerJumpIncrease", &P::powerUp_PlayerJumpIncrease),
      pg::entry("powerUp_PlayerJumpDecrease", &P::powerUp_PlayerJumpDecrease),
      pg::entry("powerUp_PlayerFreeze", &P::powerUp_PlayerFreeze),
      pg::entry("powerUp_BasketIncrease", &P::powerUp_BasketIncrease),
      pg::entry("powerUp_BasketDecrease", &P::powerUp_BasketDecrease),
  };
  return &table;
}

// --- spawner -------------------------------------------------------------------------------------------

void powerUps_::startpowerUpSpawn() { startCoroutine("powerUpGenerator"); }

// The last kinds go back to -1, so the next run of the spawner may draw any kind first. Effects
// already running are left alone; fullReset ends those.
void powerUps_::stoppowerUpSpawn() {
  stopCoroutine("powerUpGenerator");
  deleteCurrentPowerUps();
  randYellowLast = randRedLast = randGreenLast = randlastSpawnLocation = -1;
  lastSpawnLocation = pg::Vec3(0);
}

// A pick-up that was taken destroys itself without leaving this list, so an entry may be empty by
// now and has to be tested.
void powerUps_::deleteCurrentPowerUps() {
  for (auto& p : currentPowerUpList)
    if (p) scene().destroy(p.get());
  // Dead entries serve nothing: the list holds the live pick-ups only.
  currentPowerUpList.clear();
}

// Draws until the kind differs from the last one; a last of -1 accepts the first draw. There must
// be at least 2 kinds, since with one the loop would not end once last is 0. With 2 kinds and a
// last of 0 the result has to be 1, so the yellow kind alternates from cycle to cycle.
int powerUps_::drawKind(int kinds, int last) {
  int k = random().range(0, kinds);
  while (last != -1 && k == last) k = random().range(0, kinds);
  return k;
}

pg::Routine powerUps_::powerUpGenerator() {
  auto& rnd = random();
  co_await pg::wait(rnd.range(4.0f, 12.0f));
  SpawnLocation = {0.2f, rnd.range(1.0f, 7.0f), rnd.range(-7.0f, 7.0f)};
  // Every colour's kind is drawn each cycle, so none repeats from one cycle to the next.
  randYellow = randYellowLast = drawKind(2, randYellowLast);
  randRed = randRedLast = drawKind(6, randRedLast);
  randGreen = randGreenLast = drawKind(6, randGreenLast);
  // The colour is drawn first, so over time a yellow kind comes up in about 1 of 6 cycles and a
  // red or green one in about 1 of 18. A kind drawn for a colour that is not chosen still counts
  // as the last, so yellow spawns two cycles apart are of the same kind.
  const int colour = rnd.range(0, 3);
  const Kind& kind = colour == 0 ? kYellowKinds[randYellow] : colour == 1 ? kRedKinds[randRed] : kGreenKinds[randGreen];
  if (pg::GameObject* templ = (this->*kind.field).get()) {
    auto* copy = scene().instantiate(*templ, SpawnLocation, pg::euler(0, 0, 90));
    // powerUps_Taken compares this name with kEffects, so the copy must carry the table's name,
    // whatever instantiate gave it.
    copy->name = kind.name;
    if (auto* fx = sounds(scene())) fx->playPopInst();
    copy->setActive(true);
    currentPowerUpList.push_back(copy);
    ++spawnedCount;
  } else {
    pg::logLine("powerUps_: no template for ", kind.name, "; nothing spawned");
  }
  // Placed after the if, so a missing template costs one cycle and does not end the spawner.
  // Starting by name lets stoppowerUpSpawn stop the loop by the same name.
  startCoroutine("powerUpGenerator");
}

// --- resets --------------------------------------------------------------------------------------------

void powerUps_::fullReset() {
  // Ends effects only: the spawner keeps running and pick-ups waiting in the scene stay.
  pg::logLine("fullReset");
  cancelHeadMeasures();
  cancelBasketMeasures();
  cancelPlayerJumpEffect();
  cancelPlayerFreeze();
  cancelBallMeasures();
}

// The routines stop before the scales are written, so neither can change a head afterwards. Both
// sides are reset, since either may have been affected.
void powerUps_::cancelHeadMeasures() {
  stopCoroutine("powerUp_PlayerHeadIncrease");
  stopCoroutine("powerUp_PlayerHeadDecrease");
  setHeads(0, pg::Vec3(1));
  setHeads(1, pg::Vec3(1));
}

void powerUps_::cancelBasketMeasures() {
  stopCoroutine("powerUp_BasketIncrease");
  stopCoroutine("powerUp_BasketDecrease");
  for (const Side& side : kSides)
    if (auto* goal = scene().findIncludingInactive(side.goal)) {
      // Eases the goal back over half of resetTimer, whereas restoreGoal, used when an effect runs
      // out, sets it at once.
      pg::ScaleTransition::begin(*goal, resetTimer * 0.5f, side.goalScale);
      pg::PositionTransition::begin(*goal, resetTimer * 0.5f, side.goalPosition);
    }
}

void powerUps_::cancelPlayerJumpEffect() {
  stopCoroutine("powerUp_PlayerJumpIncrease");
  stopCoroutine("powerUp_PlayerJumpDecrease");
  setNormalJumps(0);
  setNormalJumps(1);
}

void powerUps_::cancelPlayerFreeze() {
  stopCoroutine("powerUp_PlayerFreeze");
  setFreeze(0, false);
  setFreeze(1, false);
}

void powerUps_::cancelBallMeasures() {
  stopCoroutine("powerUp_BallSmaller");
  stopCoroutine("powerUp_BallBigger");
  setBallScale(BallnormalVector3);
}

// --- starting an effect: the family's running routines stop, what they changed stays ---------------------

void powerUps_::restartFamily(std::initializer_list<const char*> family, const char* routine, int side) {
  // Without the stop an older timer would cut a newer effect short: with a big head at 0 s and a
  // small one on the same side at 4 s, the first routine would set the scale to 1 at 10 s, though
  // the second runs to 14 s. A stopped routine does not reach its own restore, so its values
  // remain until a later effect or a cancel method writes them.
  for (const char* name : family) stopCoroutine(name);
  // A negative side marks a routine without a parameter, as the ball's two are.
  if (side < 0)
    startCoroutine(routine);
  else
    startCoroutine(routine, side);
}

// A new routine that changes the same thing as one of these families must join its list and be
// stopped in its cancel method, or two timers would write one value.
constexpr auto kBall = {"powerUp_BallBigger", "powerUp_BallSmaller"};
constexpr auto kHeads = {"powerUp_PlayerHeadIncrease", "powerUp_PlayerHeadDecrease"};
constexpr auto kJumps = {"powerUp_PlayerJumpIncrease", "powerUp_PlayerJumpDecrease"};
constexpr auto kGoals = {"powerUp_BasketIncrease", "powerUp_BasketDecrease"};

void powerUps_::ballBig() { restartFamily(kBall, "powerUp_BallBigger", -1); }
void powerUps_::ballSmall() { restartFamily(kBall, "powerUp_BallSmaller", -1); }
void powerUps_::PlayerHeadIncrease(int side) { restartFamily(kHeads, "powerUp_PlayerHeadIncrease", side); }
void powerUps_::PlayerHeadDecrease(int side) { restartFamily(kHeads, "powerUp_PlayerHeadDecrease", side); }
void powerUps_::PlayerJumpIncrease(int side) { restartFamily(kJumps, "powerUp_PlayerJumpIncrease", side); }
void powerUps_::PlayerJumpDecrease(int side) { restartFamily(kJumps, "powerUp_PlayerJumpDecrease", side); }
void powerUps_::PlayerFreeze(int side) { restartFamily({"powerUp_PlayerFreeze"}, "powerUp_PlayerFreeze", side); }
void powerUps_::PlayerBasketIncrease(int side) { restartFamily(kGoals, "powerUp_BasketIncrease", side); }
void powerUps_::PlayerBasketDecrease(int side) { restartFamily(kGoals, "powerUp_BasketDecrease", side); }

// --- effect routines -----------------------------------------------------------------------------------

pg::Routine powerUps_::powerUp_BallBigger() {
  setBallScale(BallbigVector3);
  co_await pg::wait(10);
  setBallScale(BallnormalVector3);
}

pg::Routine powerUps_::powerUp_BallSmaller() {
  setBallScale(BallsmallVector3);
  co_await pg::wait(5);
  setBallScale(BallnormalVector3);
}

pg::Routine powerUps_::powerUp_PlayerHeadIncrease(int whichTeam) {
  setHeads(whichTeam, pg::Vec3(2.5f));
  co_await pg::wait(10);
  setHeads(whichTeam, pg::Vec3(1));
}

pg::Routine powerUps_::powerUp_PlayerHeadDecrease(int whichTeam) {
  setHeads(whichTeam, pg::Vec3(0.5f));
  co_await pg::wait(10);
  setHeads(whichTeam, pg::Vec3(1));
}

pg::Routine powerUps_::powerUp_PlayerJumpIncrease(int whichTeam) {
  if (const Side* side = sideOf(whichTeam)) {
    // These are fixed values, so a second pick-up does not stack: figure 2 goes from 7600 to 8800
    // and figure 1 from 8800 to 11500.
    if (auto* f2 = figure(scene(), side->figure2)) f2->ziplama_factor = 8800;
    if (auto* f1 = figure(scene(), side->figure1)) f1->ziplama_factor = 11500;
  }
  co_await pg::wait(7.5f);
  setNormalJumps(whichTeam);
}

pg::Routine powerUps_::powerUp_PlayerJumpDecrease(int whichTeam) {
  // Halves the factor as it stands: 8800 falls to 4400, but 11500 left by a stopped increase falls
  // to 5750. setNormalJumps writes constants at the end, so the starting value need not be
  // remembered.
  if (const Side* side = sideOf(whichTeam))
    for (const char* name : {side->figure2, side->figure1})
      if (auto* f = figure(scene(), name)) f->ziplama_factor *= 0.5f;
  co_await pg::wait(7.5f);
  setNormalJumps(whichTeam);
}

pg::Routine powerUps_::powerUp_PlayerFreeze(int whichTeam) {
  setFreeze(whichTeam, true);
  co_await pg::wait(3);
  setFreeze(whichTeam, false);
}

pg::Routine powerUps_::powerUp_BasketIncrease(int whichTeam) {
  // Scale and position grow by nearly the same ratio against the normal 5 and 3.18: about 1.36 and
  // 1.37. The decrease below takes both to about 0.58.
  setGoalHeight(whichTeam, 6.812943f, 4.35f);
  co_await pg::wait(5);
  restoreGoal(whichTeam);
}

pg::Routine powerUps_::powerUp_BasketDecrease(int whichTeam) {
  setGoalHeight(whichTeam, 2.881067f, 1.83f);
  co_await pg::wait(7.5f);
  restoreGoal(whichTeam);
}

// --- what the effects touch ------------------------------------------------------------------------------

void powerUps_::setBallScale(pg::Vec3 scale) { transform().setLocalScale(scale); }

void powerUps_::setHeads(int whichTeam, pg::Vec3 scale) {
  const Side* side = sideOf(whichTeam);
  if (!side) return;
  // The part at index 1 is the one scaled; a figure with fewer parts, or with that one empty, is
  // skipped.
  for (const char* name : {side->figure2, side->figure1})
    if (auto* f = figure(scene(), name); f && f->physicsParts_.size() > 1 && f->physicsParts_[1])
      f->physicsParts_[1]->transform().setLocalScale(scale);
}

void powerUps_::setNormalJumps(int whichTeam) {
  const Side* side = sideOf(whichTeam);
  if (!side) return;
  if (auto* f2 = figure(scene(), side->figure2)) f2->ziplama_factor = kJumpFigure2;
  if (auto* f1 = figure(scene(), side->figure1)) f1->ziplama_factor = kJumpFigure1;
}

void powerUps_::setFreeze(int whichTeam, bool frozen) {
  const Side* side = sideOf(whichTeam);
  if (!side) return;
  for (const char* name : {side->figure2, side->figure1})
    if (auto* f = figure(scene(), name)) frozen ? f->freezePlayer() : f->unfreezePlayer();
}

void powerUps_::setGoalHeight(int whichTeam, float scaleY, float positionY) {
  const Side* side = sideOf(whichTeam);
  auto* goal = side ? scene().findIncludingInactive(side->goal) : nullptr;
  if (!goal) return;
  // Starts from the goal's current values and changes y alone, so x and z keep their size and
  // sign.
  pg::Vec3 scale = goal->transform().localScale(), position = goal->transform().localPosition();
  scale.y = scaleY;
  position.y = positionY;
  goal->transform().setLocalScale(scale);
  goal->transform().setLocalPosition(position);
}

void powerUps_::restoreGoal(int whichTeam) {
  const Side* side = sideOf(whichTeam);
  auto* goal = side ? scene().findIncludingInactive(side->goal) : nullptr;
  if (!goal) return;
  goal->transform().setLocalScale(side->goalScale);
  goal->transform().setLocalPosition(side->goalPosition);
}

// --- the pick-up ----------------------------------------------------------------------------------------

void powerUps_Taken::onTriggerEnter(pg::Collider& other) {
  auto* mainObj = scene().find("MainObj");
  auto* m = mainObj ? mainObj->getComponent<MainScript>() : nullptr;
  auto* ballObj = scene().find("SoccerBall");
  auto* u = ballObj ? ballObj->getComponent<powerUps_>() : nullptr;
  // Sound, flash and effect all wait on this test: both scripts must be found, MainScript's
  // powerUps must be set and the thing that entered must be the ball.
  if (!m || !u || !m->powerUps || other.gameObject().name != "SoccerBall") return;
  pg::logLine("Ball triggered to powerup.");
  if (auto* fx = sounds(scene())) fx->playPopTake();
  if (m->takenObj) {
    auto* flash = scene().instantiate(*m->takenObj, other.gameObject().transform().position(), pg::identityQuat());
    flash->setActive(true);
    scene().destroy(flash, 1.0f);  // the flash is a moment, not a fixture
  }
  for (const Effect& e : kEffects) {
    if (thisPowerUp != e.colour || gameObject().name != e.name) continue;
    // Before any figure touched the ball the pick-up is used up with no effect.
    const bool touched = u->lastHit == "red" || u->lastHit == "blue";
    if (touched && e.withoutSide) (u->*e.withoutSide)();
    // Only red or blue can reach this choice, so anything but red means blue.
    if (touched && e.withSide) (u->*e.withSide)(u->lastHit == "red" ? e.sideIfRedLast : e.sideIfBlueLast);
    // The effect's routine was started on the ball's powerUps_, not on this object, so it runs on
    // after the pick-up is gone.
    scene().destroy(&gameObject());
    return;
  }
}

}  // namespace game
