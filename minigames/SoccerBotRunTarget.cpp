/*
 * Each frame moves this object to the point its bot should run to, worked out from the
 * ground-plane positions of the bot, the ball and the attacked goal. The bot's offset from the
 * ball is split into a part along the ball-to-goal line and a part beside it, and those two values
 * pick one of three targets. Nothing is remembered between frames.
 */
#include "minigames/SoccerBotRunTarget.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {
pg::Vec3 flat(pg::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

pg::Vec3 lineUpRunPoint(pg::Vec3 bot, pg::Vec3 ball, pg::Vec3 goal, const LineUp& rule) {
  pg::Vec3 toGoal = flat(goal - ball);
  if (glm::length(toGoal) < 0.001f) return ball;
  toGoal = glm::normalize(toGoal);
  const pg::Vec3 fromBall = flat(bot - ball);
  const float along = glm::dot(fromBall, toGoal);  // negative: behind the ball
  const pg::Vec3 side = fromBall - toGoal * along;
  pg::Vec3 target;
  if (along < 0 && glm::length(side) <= rule.lineUpTolerance) {
    target = ball + toGoal * rule.throughDistance;
  } else if (along > -rule.behindDistance * 0.5f) {
    // Ahead of the ball, or level with it: round it on the bot's own side, never through it.
    const pg::Vec3 out = glm::length(side) > 0.001f ? glm::normalize(side) : pg::Vec3(toGoal.z, 0, -toGoal.x);
    // With the default rule, the ball at the origin, the goal at z = 10 and the bot at (1, 0, 2),
    // this gives (2, 0, -1.5).
    target = ball - toGoal * rule.behindDistance + out * (rule.behindDistance + 0.5f);
  } else {
    target = ball - toGoal * rule.behindDistance;
  }
  target.y = ball.y;
  return target;
}

void SoccerBotRunTarget::update() {
  APRController* b = bot.get();
  pg::GameObject* root = b ? b->Root.get() : nullptr;
  if (!root || !ball || !attackedGoal) return;
  transform().setPosition(lineUpRunPoint(root->transform().position(), ball->transform().position(),
                                         attackedGoal->transform().position(), rule));
}

}  // namespace game
