/*
 * Moves an arena figure by stick or as a bot, puts it out when a rock touches it, and throws the
 * rocks from one chosen figure. AI_() draws a heading into X, Y and input now and then, and
 * controlLaw() turns it into a push once dodgeRocks() has had the chance to replace it. The rocks
 * come from spawnRocks(), which lists its copies in thrownRocks; bots reach that list through the
 * object named "RunAway_1". isStealDead marks a death and keeps further hits out until
 * resetSumoPlayer() clears it.
 */
#include "arena/RunAwayController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"

#include "match/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const FigureRules& RunAwayController::rules() const { return figure_rules::RunAway; }

const pg::RoutineTable* RunAwayController::routineTable() const {
  static const pg::RoutineTable table = [] {
    auto t = templateRoutines();
    t.push_back(pg::entry("spawnRocks", &RunAwayController::spawnRocks));
    t.push_back(pg::entry("deadSteal", &RunAwayController::deadSteal));
    t.push_back(pg::entry("resetSumoPlayer", &RunAwayController::resetSumoPlayer));
    t.push_back(pg::entry("scoreSumo", &RunAwayController::scoreSumo));
    t.push_back(pg::entry("scoreSoccerWistle", &FigureController::scoreSoccerWistle));
    t.push_back(pg::entry("scoreSoccerWistleEnd", &FigureController::scoreSoccerWistleEnd));
    t.push_back(pg::entry("scoreGoalNet", &FigureController::scoreGoalNet));
    return t;
  }();
  return &table;
}

void RunAwayController::start() {
  // One figure runs the thrower loop, so the arena gets a single stream of rocks however many
  // seats are filled.
  if (gameObject().name == "RunAway_1") startCoroutine("spawnRocks");
  FigureController::start();
  // Gives resetPosition() a valid spot for a reset that comes before the figure has ever been put
  // out.
  SumoLastPosition = SumoStartPosition;
}

void RunAwayController::controlLaw() {
  const int n = seatNumber();
  if (n == 0) return;
  // An out figure still turns toward its stick; its frozen body ignores the push.
  if (Joystick && !isStealDead) stickSteer(*seatByIndex(n), soccerPlayerForceFactor);
  auto* g = gm();
  // From here on it is bots only: seats 2 and up in a game against the computer, while AI_() has
  // given leave to move.
  if (!(g && g->isAI && sumoActive && n >= 2 && g->GAMESTARTED_ && !gameOver() && isAIAllowedMove)) return;
  // Must come before the turn and the push, since it overwrites X, Y and input. A dodge heading
  // then stays in force until AI_() draws the next one.
  dodgeRocks();
  face(X, Y);
  if (auto* rb = m_Rigidbody.get()) rb->addForce(input * soccerPlayerForceFactor);
  setSpeed(0.6f);
  startCoroutine("TankMoveSound");
}

void RunAwayController::onFigureContact(const pg::Collision& c) {
  if (!c.gameObject || c.gameObject->name != "Rock_") return;
  if (!sumoActive || isStealDead || gameOver()) return;
  DestroyTank();
  isStealDead = true;
}

void RunAwayController::DestroyTank() {
  const bool wasIn = sumoActive;
  FigureController::DestroyTank();
  // The place is stored only by the call that really took the figure out, so a second call on an
  // out figure can't overwrite it.
  if (wasIn && !sumoActive) SumoLastPosition = transform().position();
}

void RunAwayController::deadSteal() {
  if (isStealDead) return;
  DestroyTank();
  isStealDead = true;
}

void RunAwayController::resetSumoPlayer() {
  FigureController::resetSumoPlayer();
  // Back in play, a figure a rock put out can be steered and hit again.
  if (localPlay()) isStealDead = false;
}

// A random walk runs off the arena as often as not: near an edge of the arena
// volume the drawn heading is turned back toward the middle on that axis.
void RunAwayController::keepHeadingOffTheEdge() {
  const pg::GameObject* arena = scene().find("ColSphere");
  const auto* box = arena ? arena->getComponent<pg::BoxCollider>() : nullptr;
  if (!box) return;
  const pg::Vec3 from = transform().position() - arena->transform().position();
  // Only the outer part of the volume turns a heading back. With a box 40 wide the half is 20 and
  // the limit 12: at x = 13 a heading of X = 0.5 becomes -0.5, while X = -0.5 already leads inward
  // and stays.
  const pg::Vec3 half = box->size * 0.5f * kEdgeShare;
  if (std::abs(from.x) > half.x && X * from.x > 0) X = -X;
  if (std::abs(from.z) > half.z && Y * from.z > 0) Y = -Y;
}

// Takes the first listed rock that is a threat, not the nearest, and returns false with the
// heading untouched if there is none. Example: a rock at velocity (10, 0, 0) with the figure at
// (5, 0, 1) from it gives t = 50 / 100 = 0.5 and off = (0, 0, 1), so the figure runs toward +z,
// the side it is already on.
bool RunAwayController::dodgeRocks() {
  auto* thrower = scene().find("RunAway_1");
  auto* rocks = thrower ? thrower->getComponent<RunAwayController>() : nullptr;
  if (!rocks) return false;
  const pg::Vec3 own = transform().position();
  for (const auto& ref : rocks->thrownRocks) {
    pg::GameObject* rock = ref.get();
    const auto* rb = rock && rock->activeInHierarchy() ? rock->getComponent<pg::Rigidbody>() : nullptr;
    if (!rb) continue;
    pg::Vec3 v = rb->velocity(), rel = own - rock->transform().position();
    v.y = rel.y = 0;
    const float speed2 = glm::dot(v, v);
    // A rock nearly at rest is no threat, and the check also keeps the division by speed2 away
    // from zero.
    if (speed2 < 1) continue;
    const float t = glm::dot(rel, v) / speed2;  // when it passes closest
    if (t <= 0 || t > kDodgeLookAhead) continue;
    pg::Vec3 off = rel - v * t;
    if (glm::length(off) > kDodgeReach) continue;
    // Dead on the rock's line there is no side to prefer and a zero vector can't be normalized, so
    // a level perpendicular to the rock's path is used.
    if (glm::length(off) < 0.01f) off = {-v.z, 0, v.x};
    off = glm::normalize(off);
    X = off.x;
    Y = off.z;
    input = {X, 0, Y};
    return true;
  }
  return false;
}

pg::Routine RunAwayController::AI_() {
  auto* g = gm();
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver()) {
    // Read again on each pass, so a changed difficulty takes hold at the next one; a value outside
    // 0 to 2 keeps the last force.
    switch (prefs().getInt("currentSelectedBots_Status")) {
      case 0: soccerPlayerForceFactor = 45; break;
      case 1: soccerPlayerForceFactor = 50; break;
      case 2: soccerPlayerForceFactor = 55; break;
      default: break;
    }
    isAIAllowedMove = true;
    co_await pg::wait(random().range(0.3f, 0.75f));
    // The pair isn't normalized, so the push varies as well as the direction: X = Y = 1 at force
    // 45 pushes with about 64, while a dodge heading has length 1 and pushes with 45.
    X = random().range(-1.0f, 1.0f);
    Y = random().range(-1.0f, 1.0f);
    keepHeadingOffTheEdge();
    input = {X, 0, Y};
    co_await pg::wait(random().range(0.3f, 0.75f));
  } else {
    isAIAllowedMove = false;
  }
  co_await pg::wait(random().range(0.1f, 0.4f));
  startCoroutine("AI_");
}

pg::Routine RunAwayController::spawnRocks() {
  if (effectsOn() && isStealGotMoney) playEffect(rockSound, 2.0f);
  co_await pg::wait(random().range(0.1f, 2.5f));
  auto* g = gm();
  if (g && g->GAMESTARTED_) {
    pg::GameObject* spawn = scene().find("rockSpawnPoint");
    if (rockTemplates.empty() || !spawn) {
      // The thrower keeps its rhythm without rocks; one line says why.
      if (!thrower_warned_)
        pg::logLine(gameObject().name, ": no rock ", rockTemplates.empty() ? "template" : "spawn point",
                    " to throw; no rocks this game");
      thrower_warned_ = true;
    } else if (auto* rock = rockTemplates[static_cast<size_t>(random().range(0, static_cast<int>(rockTemplates.size())))].get()) {
      auto* copy = scene().instantiate(*rock, spawn->transform().position(), rock->transform().rotation());
      copy->setActive(true);
      const float push = random().range(1750.0f, 2250.0f);
      // Sideways spread along world z. For a template facing along x, a push of 2000 with a
      // scatter of 850 turns the throw by about 23 degrees.
      const int scatter = random().range(-850, 850);
      if (auto* rb = copy->getComponent<pg::Rigidbody>())
        rb->addForce(copy->transform().forward() * push + pg::Vec3{0, 0, static_cast<float>(scatter)});
      // onFigureContact() knows a rock by exactly this name, so a copy without it would hit
      // figures harmlessly.
      copy->name = "Rock_";
      // Rocks that have since been destroyed leave empty references; dropping them here keeps the
      // list from growing through the game.
      std::erase_if(thrownRocks, [](const pg::Ref<pg::GameObject>& r) { return !r; });
      thrownRocks.emplace_back(copy);
    }
    co_await pg::wait(random().range(0.25f, 4.0f));
  }
  if (!(g && g->runAwayGameOver)) startCoroutine("spawnRocks");
}

}  // namespace game
