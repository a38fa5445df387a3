/*
 * Glides the camera over the board, either after a target each frame or along a routine's goals.
 * Both ways step through smoothStep and share its velocity, so a new move starts with the speed of
 * the last one. The routines don't clear isFollowing: it must be off while they run, or update
 * would pull the camera toward its target in the same frames.
 */
#include "modes/AdventureCameraController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
// Smoothing slows down as it nears the goal, so a move counts as finished within this distance
// instead of on an exact match.
constexpr float kArrived = 0.1f;
}

void AdventureCameraController::update() {
  if (!isFollowing) return;
  if (auto* t = target.get()) smoothStep(camMovePosition(t->transform().position()));
}

pg::Vec3 AdventureCameraController::camMovePosition(pg::Vec3 p) const {
  return {p.x - offset.x, transform().position().y, p.z - offset.z};
}

void AdventureCameraController::smoothStep(pg::Vec3 goal) {
  pg::Transform& t = transform();
  t.setPosition(pg::smoothDamp(t.position(), goal, velocity, speed, time().deltaTime(), pg::kInfinity));
}

pg::Routine AdventureCameraController::showChests(std::vector<pg::Ref<pg::GameObject>> chests,
                                                  std::function<void()> callback) {
  for (auto& chest : chests) {
    if (!chest) continue;
    // Taken once per chest, so a chest that moves during the approach is not tracked.
    const pg::Vec3 goal = camMovePosition(chest->transform().position());
    while (glm::distance(transform().position(), goal) > kArrived) {
      smoothStep(goal);
      co_await pg::nextFrame();
    }
    co_await pg::wait(2.0f);
  }
  // Runs even when the list is empty or holds only null chests, so the caller's next step still
  // comes.
  if (callback) callback();
  co_await pg::nextFrame();
}

pg::Routine AdventureCameraController::cameraMovement(pg::Vec3 position, std::function<void()> callback) {
  const pg::Vec3 goal = camMovePosition(position);
  while (glm::distance(transform().position(), goal) > kArrived) {
    smoothStep(goal);
    co_await pg::nextFrame();
  }
  // Removes the last gap of up to 0.1, so the callback finds the camera exactly on the goal.
  transform().setPosition(goal);
  if (callback) callback();
  co_await pg::nextFrame();
}

void AdventureCameraController::followCharacter(pg::GameObject* o) {
  target = o;
  isFollowing = true;
}

}  // namespace game
