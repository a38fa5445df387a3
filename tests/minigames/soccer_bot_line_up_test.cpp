// Where a soccer bot runs: lined up behind the ball, it runs through it toward
// the goal; ahead of the ball it goes round it on its own side, never through
// it toward its own goal; otherwise it makes for the spot behind the ball.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "minigames/SoccerBotRunTarget.h"

namespace {

TEST(SoccerBotLineUp, BehindThroughAheadRoundOtherwiseToTheSpotBehind) {
  const pg::Vec3 ball{0, 0.5f, 0}, goal{20, 1, 0};  // the goal lies along +x
  const game::LineUp rule;
  struct Case {
    const char* what;
    pg::Vec3 bot, expected;
  };
  const Case cases[] = {
      {"lined up behind", {-3, 1, 0.5f}, {rule.throughDistance, 0.5f, 0}},
      {"behind, off the line", {-3, 1, 3}, {-rule.behindDistance, 0.5f, 0}},
      {"ahead, on the +z side", {2, 1, 1}, {-rule.behindDistance, 0.5f, rule.behindDistance + 0.5f}},
      {"ahead, on the -z side", {2, 1, -1}, {-rule.behindDistance, 0.5f, -(rule.behindDistance + 0.5f)}},
  };
  for (const Case& c : cases) {
    const pg::Vec3 p = game::lineUpRunPoint(c.bot, ball, goal, rule);
    EXPECT_LT(glm::length(p - c.expected), 1e-4f) << c.what << ": " << p.x << ", " << p.y << ", " << p.z;
  }
  // A ball on the goal's spot gives no line: the bot runs at the ball.
  EXPECT_LT(glm::length(game::lineUpRunPoint({3, 0, 3}, goal, goal) - goal), 1e-4f);
}

}  // namespace
