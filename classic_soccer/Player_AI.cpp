/*
 * Plays a side by pressing and releasing its kick button at random intervals. A brain's flags and
 * routine names are reached through a constant table, so one body of code serves both brains. A
 * kick-off routine works the button, waits, then drops the brain's start-wait flag; from then on
 * update runs kick cycles back to back and restarts them early when a watched figure nears the
 * ball. resetVariables raises the flag again, which keeps a brain idle until a kick-off or
 * early-end routine has run through.
 */
#include "classic_soccer/Player_AI.h"

#include <cmath>

#include "classic_soccer/MainScript.h"
#include "classic_soccer/PlayerButtonControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace game {

// Member pointers are used because the tables are constants that belong to no single component.
// Routines are held as names because starting and stopping both go by name, so each name must also
// be in routineTable.
struct Player_AI::Brain {
  bool Player_AI::*canKick;
  bool Player_AI::*canKick2;
  bool Player_AI::*startWaitFlag;
  const char* kickFunc;
  const char* canKick2Changer;
  const char* firstkickFunc;
  const char* turnNormal;
  const char* earlyEndNum;
  const char* earlyEndName;
  // Offline, the first brain plays red and the second blue.
  bool offlineBlue;
  // The figures whose closeness to the ball brings a fresh kick cycle.
  pg::Ref<pg::GameObject> Player_AI::*watchA;
  pg::Ref<pg::GameObject> Player_AI::*watchB;
};

namespace {

using B = Player_AI::Brain;
// The brains are told apart by address, as in &b == &kFirst, so pass these objects by reference
// and never as a copy. Being static, they also outlive the coroutines that keep a reference across
// a wait.
const B kFirst{&Player_AI::canKick,     &Player_AI::canKick2,  &Player_AI::startWaitFlag,
               "kickFunc",              "canKick2Changer",     "firstkickFunc",
               "AI_TurnNormalMode",     "defence_FirstRedAttackNum", "defence_FirstRedAttack",
               false,                   &Player_AI::p1,        &Player_AI::p2};
const B kSecond{&Player_AI::canKick_,   &Player_AI::canKick2_, &Player_AI::startWaitFlag_,
                "kickFunc_",            "canKick2Changer_",    "firstkickFunc_",
                "AI_TurnNormalMode_",   "defence_FirstRedAttackNum_", "defence_FirstRedAttack_",
                true,                   &Player_AI::p3,        &Player_AI::p4};

// The routines a reset stops; kick cycles and cool-downs run to their end.
constexpr const char* kResetStops[] = {"startDelay",  "defence_FirstRedAttackNum",  "AI_TurnNormalMode",
                                       "firstkickFunc", "startDelay_", "defence_FirstRedAttackNum_",
                                       "AI_TurnNormalMode_", "firstkickFunc_"};

}  // namespace

const pg::RoutineTable* Player_AI::routineTable() const {
  using P = Player_AI;
  static const pg::RoutineTable table{
      pg::entry("resetVariables", &P::resetVariables),
      pg::entry("defence_FirstRedAttack", &P::defence_FirstRedAttack),
      pg::entry("defence_FirstRedAttack_", &P::defence_FirstRedAttack_),
      pg::entry("startDelay", &P::startDelay),
      pg::entry("startDelay_", &P::startDelay_),
      pg::entry("kickFunc", &P::kickFunc),
      pg::entry("kickFunc_", &P::kickFunc_),
      pg::entry("firstkickFunc", &P::firstkickFunc),
      pg::entry("firstkickFunc_", &P::firstkickFunc_),
      pg::entry("canKick2Changer", &P::canKick2Changer),
      pg::entry("canKick2Changer_", &P::canKick2Changer_),
      pg::entry("AI_TurnNormalMode", &P::AI_TurnNormalMode),
      pg::entry("AI_TurnNormalMode_", &P::AI_TurnNormalMode_),
      pg::entry("defence_FirstRedAttackNum", &P::defence_FirstRedAttackNum),
      pg::entry("defence_FirstRedAttackNum_", &P::defence_FirstRedAttackNum_),
  };
  return &table;
}

void Player_AI::start() {
  canKick = canKick2 = canKick_ = canKick2_ = canJumpNow_ExternalFactor = true;
  // With the start-wait flags up, playFrame returns at once for both brains.
  startWaitFlag = startWaitFlag_ = true;
  p1 = scene().find("BluePlayer2");
  p2 = scene().find("BluePlayer1");
  p3 = scene().find("RedPlayer2");
  p4 = scene().find("RedPlayer1");
  // Without a match object m stays null, and update then runs neither brain.
  if (auto* o = scene().find("MainObj")) m = o->getComponent<MainScript>();
}

bool Player_AI::nearBall(const pg::GameObject* figure) const {
  if (!figure || !ballPoint) return false;
  const pg::Vec3 a = figure->transform().position(), b = ballPoint->position();
  // Straight-line distance with depth left out: 3 and 4 apart makes 5, which is near; 4 and 4
  // makes about 5.66, which is not.
  return std::hypot(a.x - b.x, a.y - b.y) < kNearBall;
}

void Player_AI::update() {
  cpuFlag = m && m->cpuMode;
  auto* ball = scene().find("SoccerBall");
  // Null when the scene has no ball, which nearBall answers with false.
  ballPoint = ball ? &ball->transform() : nullptr;
  if (!cpuFlag) return;
  playFrame(kFirst);
  if (!m->_cpuvscpumode) return;
  playFrame(kSecond);
}

void Player_AI::playFrame(const Brain& b) {
  if (this->*b.startWaitFlag) return;
  const bool near = nearBall((this->*b.watchA).get()) || nearBall((this->*b.watchB).get());
  // A figure near the ball cuts the rest period short: the running cycle is stopped and a new one
  // starts. canKick2 is down until coolDown raises it, so this can't happen on each frame the ball
  // stays close. canKick is raised by hand because a stopped cycle never reaches the line that
  // does it.
  if (near && this->*b.canKick2) {
    if (&b == &kSecond) pg::logLine("yakin");
    startCoroutine(b.canKick2Changer);
    this->*b.canKick2 = false;
    stopCoroutine(b.kickFunc);
    this->*b.canKick = true;
    startCoroutine(b.kickFunc);
  } else if (this->*b.canKick) {
    startCoroutine(b.kickFunc);
  }
}

// Offline each brain plays its own side; online the computer plays the side
// "currentSide" names, and only while the network watch says the link is live.
std::optional<bool> Player_AI::sideOf(const Brain& b) const {
  // prefs() is not const, hence the cast; this method only reads.
  auto& p = const_cast<Player_AI*>(this)->prefs();
  switch (p.getInt("isMultiplayer_")) {
    case 0: return b.offlineBlue;
    case 1: {
      if (p.getString("netStatus_") != "NetVerified") return std::nullopt;
      const int side = p.getInt("currentSide");
      if (side == 0) return true;
      if (side == 1) return false;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

void Player_AI::pressSide(bool blue, bool hold) {
  auto* o = scene().find("ControlButtonsPanel");
  auto* buttons = o ? o->getComponent<PlayerButtonControls>() : nullptr;
  if (!buttons) return;
  // Counts holds only, and only when the button panel was found; releases are not counted.
  if (hold) ++pressesSent[blue ? 0 : 1];
  if (blue)
    hold ? buttons->twoplayersBlue_onebuttonmodeKickHold() : buttons->twoplayersBlue_onebuttonmodeKickRelease();
  else
    hold ? buttons->twoplayersRed_onebuttonmodeKickHold() : buttons->twoplayersRed_onebuttonmodeKickRelease();
}

// --- the shared routines ----------------------------------------------------------------------

pg::Routine Player_AI::kickCycle(const Brain& b) {
  // Lowered first so that playFrame starts no second cycle beside this one, and raised on the last
  // line. A full cycle takes 1.1 to 2.9 seconds: 0.1 to 0.4 of holding, then 1.0 to 2.5 of rest.
  this->*b.canKick = false;
  auto& p = prefs();
  const bool offline = p.getInt("isMultiplayer_") == 0;
  const int tournament = p.getInt("isThisTournamentMatch");
  // Online a press needs only a side to play. Offline it also needs the external switch and a
  // tournament key of 0 or 1.
  if (auto side = sideOf(b); side && (!offline || (canJumpNow_ExternalFactor && (tournament == 0 || tournament == 1))))
    pressSide(*side, true);
  co_await pg::wait(random().range(0.1f, 0.4f));
  // The side is asked for again because the settings can change during the wait. The release skips
  // the press conditions, so a held button is let go even if the switch went off meanwhile.
  if (auto side = sideOf(b)) pressSide(*side, false);
  // Here both sides are released, whichever one this brain plays.
  if (m && m->macBittimi) {
    pressSide(false, false);
    pressSide(true, false);
  }
  co_await pg::wait(random().range(1.0f, 2.5f));
  this->*b.canKick = true;
}

pg::Routine Player_AI::shortPress(const Brain& b) {
  if (auto side = sideOf(b)) pressSide(*side, true);
  co_await pg::wait(random().range(0.1f, 0.4f));
  if (auto side = sideOf(b)) pressSide(*side, false);
}

pg::Routine Player_AI::coolDown(const Brain& b) {
  // Near-ball restarts are thus at least 0.4 to 1.0 seconds apart.
  co_await pg::wait(random().range(0.4f, 1.0f));
  this->*b.canKick2 = true;
}

bool Player_AI::brainMayPlay(const Brain& b) const {
  if (!m || !m->cpuMode) return false;
  return &b == &kFirst || m->_cpuvscpumode;
}

pg::Routine Player_AI::turnNormal(const Brain& b) {
  // Returning here leaves the start-wait flag up, so a brain that may not play stays idle.
  // Otherwise one short press goes out and normal play begins 2.5 seconds later.
  if (!brainMayPlay(b)) co_return;
  startCoroutine(b.firstkickFunc);
  co_await pg::wait(2.5f);
  this->*b.startWaitFlag = false;
}

pg::Routine Player_AI::earlyEnd(const Brain& b) {
  pg::logLine(b.earlyEndNum);
  // A delay of about a third of a second comes before the brain's first press.
  co_await pg::wait(random().range(0.32f, 0.42f));
  startCoroutine(b.turnNormal);
}

// One member per brain and routine, so that each has its own name to be started and stopped by.
pg::Routine Player_AI::kickFunc() { return kickCycle(kFirst); }
pg::Routine Player_AI::kickFunc_() { return kickCycle(kSecond); }
pg::Routine Player_AI::firstkickFunc() { return shortPress(kFirst); }
pg::Routine Player_AI::firstkickFunc_() { return shortPress(kSecond); }
pg::Routine Player_AI::canKick2Changer() { return coolDown(kFirst); }
pg::Routine Player_AI::canKick2Changer_() { return coolDown(kSecond); }
pg::Routine Player_AI::AI_TurnNormalMode() { return turnNormal(kFirst); }
pg::Routine Player_AI::AI_TurnNormalMode_() { return turnNormal(kSecond); }
pg::Routine Player_AI::defence_FirstRedAttackNum() { return earlyEnd(kFirst); }
pg::Routine Player_AI::defence_FirstRedAttackNum_() { return earlyEnd(kSecond); }

void Player_AI::defence_FirstRedAttack() {
  pg::logLine(kFirst.earlyEndName);
  // Started by name, so a reset can still stop it during its short wait.
  startCoroutine(kFirst.earlyEndNum);
}

void Player_AI::defence_FirstRedAttack_() {
  pg::logLine(kSecond.earlyEndName);
  startCoroutine(kSecond.earlyEndNum);
}

// --- kick-offs -----------------------------------------------------------------------------------

pg::Routine Player_AI::startDelay(float) {
  co_await pg::endOfFrame();
  // A reset lets a running kick cycle go on. It is stopped here, or its release could fall into
  // the kick-off presses below.
  stopCoroutine("kickFunc");
  if (m && m->sira_Red) {
    pg::logLine("first kick HERE 2");
    co_await pg::wait(2.2f);
    // Only offline: online the red players may be the person's.
    if (prefs().getInt("isMultiplayer_") == 0) {
      pressSide(false, true);
      co_await pg::endOfFrame();
      pressSide(false, false);
      co_await pg::wait(0.5f);
      // Held until the short press below releases it.
      pressSide(false, true);
      co_await pg::wait(1.0f);
    }
  } else {
    co_await pg::wait(3.0f);
    pg::logLine("first kick HERE 1");
  }
  // Offline with red kicking off, normal play begins after 2.2 + 0.5 + 1.0 + 2.5 = 6.2 seconds,
  // online after 2.2 + 2.5 = 4.7, and otherwise after 3.0 + 2.5 = 5.5, give or take the
  // single-frame waits.
  if (!brainMayPlay(kFirst)) co_return;
  startCoroutine("firstkickFunc");
  co_await pg::wait(2.5f);
  startWaitFlag = false;
}

pg::Routine Player_AI::startDelay_(float) {
  stopCoroutine("kickFunc_");
  // Blue's kick-off, then red's, each tested when reached. The second brain
  // plays blue, so both press blue.
  for (const bool redKicksOff : {false, true}) {
    if (!m || m->sira_Red != redKicksOff || !m->_cpuvscpumode) continue;
    co_await pg::wait(2.2f);
    pressSide(true, true);
    co_await pg::endOfFrame();
    pressSide(true, false);
    co_await pg::wait(0.5f);
    pressSide(true, true);
    co_await pg::wait(1.0f);
    pressSide(true, false);
    // Blue's own kick-off leads to normal play after 3.7 + 1.5 = 5.2 seconds; with red kicking off
    // these 3 seconds make it 8.2.
    if (redKicksOff) co_await pg::wait(3.0f);
  }
  if (!brainMayPlay(kSecond)) co_return;
  startCoroutine("firstkickFunc_");
  co_await pg::wait(1.5f);
  startWaitFlag_ = false;
}

void Player_AI::resetVariables() {
  // Stopping comes before the releases: a routine stopped in mid-press no longer lets go of its
  // button, so both sides are released for it.
  for (const char* name : kResetStops) stopCoroutine(name);
  pressSide(true, false);
  pressSide(true, false);
  pressSide(false, false);
  pressSide(false, false);
  canKick = canKick2 = startWaitFlag = canKick_ = canKick2_ = startWaitFlag_ = true;
}

}  // namespace game
