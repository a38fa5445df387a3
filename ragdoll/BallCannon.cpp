/*
 * Fires balls in a chain of two routines: waitCooldown starts shootBall, and shootBall starts
 * waitCooldown once its ball is grown or gone, so shots do not overlap. Full-grown balls go into
 * released_, which update empties as they fall. The RunAway map adds random size and speed, an
 * optional sound and the stop at game over.
 */
#include "ragdoll/BallCannon.h"

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const pg::RoutineTable* BallCannon::routineTable() const {
  static const pg::RoutineTable table{pg::entry("waitCooldown", &BallCannon::waitCooldown),
                                      pg::entry("shootBall", &BallCannon::shootBall)};
  return &table;
}

bool BallCannon::onRunAwayMap() const { return scene().name() == maps::RunAway; }

void BallCannon::awake() {
  if (!onRunAwayMap()) return;
  if (auto* o = scene().find("_Scene")) GC = o->getComponent<GameController>();
}

void BallCannon::start() {
  s = gameObject().getComponent<pg::AudioSource>();
  startCoroutine("waitCooldown");
}

pg::Routine BallCannon::waitCooldown() {
  // One extra second before the first shot; the flag keeps later rounds from paying it again.
  if (onRunAwayMap() && !startWait_234) {
    co_await pg::wait(1);
    startWait_234 = true;
  }
  co_await pg::wait(random().range(cooldownMin, cooldownMax));
  startCoroutine("shootBall");
}

pg::Routine BallCannon::shootBall() {
  // Going back to waiting keeps the chain alive, so a template assigned later is still picked up.
  if (!ballPrefab) {
    startCoroutine("waitCooldown");
    co_return;
  }
  if (onRunAwayMap()) {
    maxScale = random().range(2.5f, 6.0f);
    throwSpeed = random().range(15.0f, 35.0f);
    if (generateSpawnSoundFlag && prefs().getInt("effectToggleStatus") == 0 && s && !generateSound.empty())
      s->playOneShot(generateSound);
    // Returning without starting waitCooldown breaks the chain, so no later shot comes.
    if (GC && GC->gameController_GameOver) {
      stopCoroutine("shootBall");
      co_return;
    }
  }
  pg::GameObject* ball = scene().instantiate(*ballPrefab);
  ball->setActive(true);
  ball->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  ball->transform().setPosition(spawnPoint ? spawnPoint->transform().position() : transform().position());
  if (auto* rb = ball->getComponent<pg::Rigidbody>()) rb->setVelocity(transform().forward() * throwSpeed);
  ++shotsFired;
  // A ball destroyed while it grows (it hit a player or the back wall) ends
  // the shot: the weak handle reads empty and the cannon goes on waiting.
  pg::Ref<pg::GameObject> growing = ball;
  // With a scaleSpeed of 30 and 60 frames a second each step adds 0.5, so a ball grows from 0.5 to
  // a maxScale of 3 in about 0.1 s and can end up to one step larger.
  while (growing && growing->transform().localScale().x <= maxScale) {
    co_await pg::endOfFrame();
    if (!growing) break;
    const float grow = scaleSpeed * time().deltaTime();
    growing->transform().setLocalScale(growing->transform().localScale() + pg::Vec3(grow));
  }
  if (growing) released_.push_back(growing);
  startCoroutine("waitCooldown");
}

void BallCannon::update() {
  // A spawn point at y 4 with the default depth of 20 removes balls below y -16.
  const float floor = (spawnPoint ? spawnPoint->transform().position().y : transform().position().y) - outOfPlayDepth;
  std::erase_if(released_, [&](pg::Ref<pg::GameObject>& ball) {
    if (!ball) return true;
    if (ball->transform().position().y >= floor) return false;
    scene().destroy(ball.get());
    return true;
  });
}

}  // namespace game
