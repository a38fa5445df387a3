#include "arena/KnockOutController.h"

#include "match/GameController.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const FigureRules& KnockOutController::rules() const { return figure_rules::KnockOut; }

const pg::RoutineTable* KnockOutController::routineTable() const {
  static const pg::RoutineTable table = [] {
    auto t = templateRoutines();
    t.push_back(pg::entry("hitAiSetter", &KnockOutController::hitAiSetter));
    t.push_back(pg::entry("thisKnockOutPlayerCanForceApplyNum", &KnockOutController::thisKnockOutPlayerCanForceApplyNum));
    t.push_back(pg::entry("thisKnockOutPlayerCanHitRocksNum", &KnockOutController::thisKnockOutPlayerCanHitRocksNum));
    t.push_back(pg::entry("resetSumoPlayerRFCNum", &KnockOutController::resetSumoPlayerRFCNum));
    return t;
  }();
  return &table;
}

void KnockOutController::start() {
  FigureController::start();
  canAiSetterWorks = true;
}

void KnockOutController::outBody() {
  if (auto* rb = m_Rigidbody.get()) rb->setMass(rb->mass() * 3);
  if (auto* o = shadowIndicatorObj.get()) o->setActive(false);
}

void KnockOutController::onFigureContact(const pg::Collision& c) {
  if (!c.gameObject || c.gameObject->name != "Rock__" || !thisKnockOutPlayerCanHitRocks) return;
  const pg::Vec3 f = c.gameObject->transform().forward();
  const pg::Vec3 knock{2 * addKnockForceFactor * f.x, 0, 2 * addKnockForceFactor * f.z};
  // A rock acts once.
  c.gameObject->setActive(false);
  if (auto* rb = m_Rigidbody.get()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
    rb->addForce(knock);
  }
  sumoHitObjectPlay();
  startCoroutine("thisKnockOutPlayerCanForceApplyNum");
  // A hit during a stun starts the stun over, so the figure still presses again
  // after the last hit (a stopped stun would otherwise leave the gate shut for good).
  stopCoroutine("hitAiSetter");
  canAiSetterWorks = true;
  startCoroutine("hitAiSetter");
}

pg::Routine KnockOutController::hitAiSetter() {
  if (!canAiSetterWorks) {
    co_await pg::nextFrame();
    co_return;
  }
  canAiSetterWorks = false;
  stopTank();
  co_await pg::wait(random().range(0.75f, 2.5f));
  moveTank();
  canAiSetterWorks = true;
  co_await pg::nextFrame();
}

pg::Routine KnockOutController::thisKnockOutPlayerCanForceApplyNum() {
  thisKnockOutPlayerCanForceApply = false;
  co_await pg::wait(0.5f);
  thisKnockOutPlayerCanForceApply = true;
}

pg::Routine KnockOutController::thisKnockOutPlayerCanHitRocksNum() {
  thisKnockOutPlayerCanHitRocks = false;
  co_await pg::wait(0.5f);
  thisKnockOutPlayerCanHitRocks = true;
}

pg::Routine KnockOutController::resetSumoPlayerRFCNum() { co_await pg::wait(1.0f); }

pg::Routine KnockOutController::AI_() {
  auto* g = gm();
  if (!(sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver())) {
    co_await pg::wait(random().range(0.1f, 0.4f));
    co_return;
  }
  // Each level reads the difficulty anew, as a change between the waits takes effect at once.
  struct Level {
    int status;
    float force;
  };
  for (const Level l : {Level{0, 50}, Level{1, 56}, Level{2, 60}}) {
    if (prefs().getInt("currentSelectedBots_Status") != l.status) continue;
    SumoForwardSpeed = l.force;
    co_await pg::wait(botPause("const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_1_25", l.status));
  }
  // Spinning on, the bot holds its press until it faces an opponent, and never
  // charges out through a stop flag; within a turn one of them is ahead.
  for (float held = 0; !readyToCharge() && held < kMaxChargeHold; held += kAimStep) co_await pg::wait(kAimStep);
  moveTank();
  co_await pg::wait(random().range(0.1f, 0.4f));
}

}  // namespace game
