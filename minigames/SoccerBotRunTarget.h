#pragma once
// The run target of the ragdoll Soccer map's bot. A bot that ran straight at
// the ball kicked it wherever it met it, as often into its own goal as into
// the other: this marker stands behind the ball on the line from the goal the
// bot attacks, goes round the ball's side when the bot is ahead of it, and
// moves through the ball toward that goal once the bot is lined up behind it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class APRController;

struct LineUp {
  float behindDistance = 1.5f;   // how far behind the ball the bot lines up
  float lineUpTolerance = 0.9f;  // how far off that line still counts as lined up
  float throughDistance = 3;     // how far past the ball a lined-up bot runs
};

// Where a bot at `bot` runs to put the ball at `ball` into the goal at `goal`
// (on the ground plane, at the ball's height).
pg::Vec3 lineUpRunPoint(pg::Vec3 bot, pg::Vec3 ball, pg::Vec3 goal, const LineUp& rule = {});

class SoccerBotRunTarget : public pg::Behaviour {
 public:
  PG_COMPONENT(SoccerBotRunTarget)

  pg::Ref<APRController> bot;
  pg::Ref<pg::GameObject> ball;
  pg::Ref<pg::GameObject> attackedGoal;  // the goal trigger the bot scores in
  LineUp rule;

  void update() override;
};

}  // namespace game
