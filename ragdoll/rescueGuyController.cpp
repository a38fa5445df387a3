/*
 * Takes a figure from idle jumping through pick-up to running away. start() begins a jump loop
 * that restarts itself by name; rescueThis() ends it and hides the figure, and rescuedThis()
 * places it at the drop-off, shows it and raises the flag that update() checks every frame.
 */
#include "ragdoll/rescueGuyController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

const pg::RoutineTable* rescueGuyController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("jumpAnimator", &rescueGuyController::jumpAnimator)};
  return &table;
}

void rescueGuyController::start() {
  a = gameObject().getComponent<pg::Animator>();
  startCoroutine("jumpAnimator");
}

// One round lasts 3 to 8 seconds: 0.5 to 2.5 before the jump, 1 to 1.5 with the flag set, 1.5 to 4
// of rest.
pg::Routine rescueGuyController::jumpAnimator() {
  co_await pg::wait(random().range(0.5f, 2.5f));
  if (a) a->setBool("Jump_b", true);
  co_await pg::wait(random().range(1.0f, 1.5f));
  if (a) a->setBool("Jump_b", false);
  co_await pg::wait(random().range(1.5f, 4.0f));
  startCoroutine("jumpAnimator");
}

void rescueGuyController::showMesh(bool on) {
  auto* model = transform().find("SC_Character_WeightLifter");
  if (!model) {
    pg::logLine(gameObject().name, ": no \"SC_Character_WeightLifter\" to show or hide");
    return;
  }
  if (auto* mesh = model->gameObject().getComponentInChildren<pg::SkinnedMeshRenderer>(true)) mesh->setEnabled(on);
}

void rescueGuyController::rescueThis() {
  stopCoroutine("jumpAnimator");
  // The loop may have been stopped between setting and clearing this flag, which would then stay
  // set.
  if (a) a->setBool("Jump_b", false);
  showMesh(false);
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(false);
}

void rescueGuyController::rescuedThis(float z) {
  releasePoint = {kDropOffPoint.x, kDropOffPoint.y, z};
  transform().setPosition(releasePoint);
  showMesh(true);
  if (a) a->setFloat("Speed_f", 1);
  runFlag = true;
  pg::logLine("e");
}

void rescueGuyController::update() {
  if (runFlag) transform().setPosition(transform().position() + transform().forward() * time().deltaTime());
}

}  // namespace game
