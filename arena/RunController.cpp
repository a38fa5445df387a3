#include "arena/RunController.h"

#include "match/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const pg::RoutineTable* RunController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("TankMoveSound", &RunController::TankMoveSound)};
  return &table;
}

void RunController::moveTank() {
  if (!runActive) return;
  auto* push = gameObject().getComponent<pg::ConstantForce>();
  if (!push) push = gameObject().addComponent<pg::ConstantForce>();
  push->force = {runSpeedFactorX, runSpeedFactorY, 0};
  push->setEnabled(true);
  if (auto* a = anim.get(); a && prefs().getInt("isMultiplayer_") != 1) a->setFloat("Speed_f", 0.6f);
  startCoroutine("TankMoveSound");
}

void RunController::exitcrouchAnimPlayer() {
  if (auto* a = anim.get()) a->setBool("Crouch_b", false);
}

void RunController::stopTank_Win() {
  if (!runActive) return;
  auto* gc = controller();
  const Seat* s = seat();
  if (auto* a = anim.get()) a->setFloat("Speed_f", 0);
  if (gc && s) gc->clickTutorialDead(std::string(s->name));
  runActive = false;
  if (auto* push = gameObject().getComponent<pg::ConstantForce>()) push->setEnabled(false);
  if (auto* rb = gameObject().getComponent<pg::Rigidbody>()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
  stopCoroutine("TankMoveSound");
  if (gc) gc->runGameRoundEnd(s ? std::string(s->name) : std::string());
}

void RunController::winAnimationPlay() {
  if (auto* a = anim.get()) a->setBool("Jump_b", true);
}

pg::Routine RunController::TankMoveSound() {
  pg::logLine("RunController::TankMoveSound is not built yet (", gameObject().name, ")");
  co_return;
}

}  // namespace game
