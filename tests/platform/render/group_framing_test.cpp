// Where a camera of fixed rotation stands to frame a group of points.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/GroupFraming.h"

namespace {

using pg::FramingLens;
using pg::FramingWindow;
using pg::Vec3;

// Tilted down over the floor and turned half round, as the game's cameras stand.
FramingLens tilted() { return {pg::euler(42, 180, 0), 60, 16.0f / 9.0f}; }

TEST(GroupFraming, FramesEveryPointInsideTheWindowAsCloseAsTheyAllow) {
  // The two number pairs bound the window on the screen. The second pair centres on (0.05 + 0.75)
  // / 2 = 0.4, not 0.5, so a framed group sits off the camera's axis.
  const FramingWindow window{0.05f, 0.95f, 0.05f, 0.75f};
  struct Case {
    const char* name;
    std::vector<Vec3> points;
  };
  const std::vector<Case> cases{
      {"a square's corners", {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}},
      {"a long line across", {{-40, 0, 0}, {40, 0, 2}}},
      {"a deep line", {{0, 0, -40}, {1, 2, 40}}},
      {"off to one side", {{60, 1, 60}, {64, 3, 70}, {58, 0, 75}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = pg::framingPosition(tilted(), window, c.points, 2);
    ASSERT_TRUE(at.has_value());
    EXPECT_TRUE(pg::framesAll(tilted(), window, c.points, *at));
    // No closer: a step forward loses a point.
    const Vec3 forward = tilted().rotation * pg::vec3::forward;
    // This works only while the points decide the distance. If the minimum of 2 held the camera
    // back, half a unit forward could still keep the group in view.
    EXPECT_FALSE(pg::framesAll(tilted(), window, c.points, *at + forward * 0.5f));
  }
}

TEST(GroupFraming, ComesNoNearerThanTheFloorAndRefusesWhatCannotBeFramed) {
  const FramingWindow window{0.05f, 0.95f, 0.05f, 0.75f};
  // A single point has no spread, so the minimum distance alone decides where the camera stands.
  const std::vector<Vec3> one{{3, 1, -2}};
  const auto at = pg::framingPosition(tilted(), window, one, 9);
  ASSERT_TRUE(at.has_value());
  const Vec3 forward = tilted().rotation * pg::vec3::forward;
  // The minimum is depth along the view direction, not straight-line length, which would be longer
  // for a point off the axis.
  EXPECT_NEAR(glm::dot(one[0] - *at, forward), 9, 1e-3f);
  EXPECT_TRUE(pg::framesAll(tilted(), window, one, *at));

  // No points, a window of zero width and an aspect of zero each give an empty result.
  EXPECT_FALSE(pg::framingPosition(tilted(), window, {}, 9).has_value());
  EXPECT_FALSE(pg::framingPosition(tilted(), {0.5f, 0.5f, 0, 1}, one, 9).has_value());
  EXPECT_FALSE(pg::framingPosition({tilted().rotation, 60, 0}, window, one, 9).has_value());
}

}  // namespace
