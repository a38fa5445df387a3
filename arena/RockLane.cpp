#include "arena/RockLane.h"

#include "match/GameController.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const pg::RoutineTable* RockLane::routineTable() const {
  static const pg::RoutineTable table{pg::entry("laneRun", &RockLane::laneRun)};
  return &table;
}

void RockLane::start() {
  if (auto* r = rock.get()) r->setActive(false);
  startCoroutine("laneRun");
}

pg::Routine RockLane::laneRun() {
  co_await pg::wait(random().range(pauseMin, pauseMax));
  auto* gc = scene().findComponent<GameController>();
  auto* r = rock.get();
  // Rocks roll only while the game runs, and stop with it.
  if (r && gc && gc->GAMESTARTED_ && !gc->knockOutGameOver && !r->activeSelf()) {
    r->transform().setPosition(transform().position());
    r->transform().setRotation(transform().rotation());
    r->setActive(true);
    running_ = true;
  }
  if (gc && gc->knockOutGameOver) co_return;
  startCoroutine("laneRun");
}

void RockLane::fixedUpdate() {
  auto* r = rock.get();
  if (!running_ || !r) return;
  if (!r->activeSelf()) {
    running_ = false;
    return;
  }
  // Kept at its pace and heading, so a figure in the way cannot turn it.
  if (auto* rb = r->getComponent<pg::Rigidbody>()) rb->setVelocity(transform().forward() * speed);
  r->transform().setRotation(transform().rotation());
  if (glm::length(r->transform().position() - transform().position()) > length) {
    r->setActive(false);
    running_ = false;
  }
}

}  // namespace game
