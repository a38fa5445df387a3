#include "minigames/SoccerBotRunTarget.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {
pg::Vec3 flat(pg::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void SoccerBotRunTarget::update() {
  APRController* b = bot.get();
  pg::GameObject* root = b ? b->Root.get() : nullptr;
  if (!root || !ball || !attackedGoal) return;
  const pg::Vec3 ballAt = ball->transform().position();
  pg::Vec3 toGoal = flat(attackedGoal->transform().position() - ballAt);
  if (glm::length(toGoal) < 0.001f) return;
  toGoal = glm::normalize(toGoal);
  const pg::Vec3 fromBall = flat(root->transform().position() - ballAt);
  const float along = glm::dot(fromBall, toGoal);  // negative: behind the ball
  const pg::Vec3 side = fromBall - toGoal * along;
  pg::Vec3 target;
  if (along < 0 && glm::length(side) <= lineUpTolerance) {
    target = ballAt + toGoal * throughDistance;
  } else if (along > -behindDistance * 0.5f) {
    // Ahead of the ball, or level with it: round it on the bot's own side, never through it.
    const pg::Vec3 out = glm::length(side) > 0.001f ? glm::normalize(side) : pg::Vec3(toGoal.z, 0, -toGoal.x);
    target = ballAt - toGoal * behindDistance + out * (behindDistance + 0.5f);
  } else {
    target = ballAt - toGoal * behindDistance;
  }
  target.y = ballAt.y;
  transform().setPosition(target);
}

}  // namespace game
