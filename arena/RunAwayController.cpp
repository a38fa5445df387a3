#include "arena/RunAwayController.h"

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
  if (gameObject().name == "RunAway_1") startCoroutine("spawnRocks");
  FigureController::start();
  SumoLastPosition = SumoStartPosition;
}

void RunAwayController::controlLaw() {
  const int n = seatNumber();
  if (n == 0) return;
  // An out figure still turns toward its stick; its frozen body ignores the push.
  if (Joystick && !isStealDead) stickSteer(*seatByIndex(n), soccerPlayerForceFactor);
  auto* g = gm();
  if (!(g && g->isAI && sumoActive && n >= 2 && g->GAMESTARTED_ && !gameOver() && isAIAllowedMove)) return;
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

pg::Routine RunAwayController::AI_() {
  auto* g = gm();
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver()) {
    switch (prefs().getInt("currentSelectedBots_Status")) {
      case 0: soccerPlayerForceFactor = 45; break;
      case 1: soccerPlayerForceFactor = 50; break;
      case 2: soccerPlayerForceFactor = 55; break;
      default: break;
    }
    isAIAllowedMove = true;
    co_await pg::wait(random().range(0.3f, 0.75f));
    X = random().range(-1.0f, 1.0f);
    Y = random().range(-1.0f, 1.0f);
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
      const int scatter = random().range(-850, 850);
      if (auto* rb = copy->getComponent<pg::Rigidbody>())
        rb->addForce(copy->transform().forward() * push + pg::Vec3{0, 0, static_cast<float>(scatter)});
      copy->name = "Rock_";
    }
    co_await pg::wait(random().range(0.25f, 4.0f));
  }
  if (!(g && g->runAwayGameOver)) startCoroutine("spawnRocks");
}

}  // namespace game
