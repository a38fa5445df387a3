/*
 * Checks animation curves by value: what they return between, on and outside their keys, and how
 * keys are stored. Expected numbers come from the curve formulas, so a change of blending shows up
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Log.h"

namespace {

TEST(TweenCurve, HelpersAndTangentsGiveTheirShapes) {
  struct Case {
    const char* what;
    pg::AnimationCurve curve;
    float at;
    float expected;
  };
  // The linear case is 2 + 8 * 1/4 = 4. With flat tangents the blend is 3s^2 - 2s^3, which at 0.25
  // is 0.1875 - 0.03125 = 0.15625.
  const Case cases[] = {
      {"linear midpoint", pg::AnimationCurve::linear(0, 2, 4, 10), 1, 4},
      {"linear before start holds", pg::AnimationCurve::linear(0, 2, 4, 10), -3, 2},
      {"linear after end holds", pg::AnimationCurve::linear(0, 2, 4, 10), 9, 10},
      {"constant", pg::AnimationCurve::constant(0, 1, 0.3f), 0.7f, 0.3f},
      {"flat tangents ease in and out", pg::AnimationCurve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"flat tangents halfway", pg::AnimationCurve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Slope 2 at both ends: the Hermite blend 2s - 3s^2 + 2s^3 at s = 0.25.
      {"steep tangents", pg::AnimationCurve{{0, 0, 0, 2}, {1, 1, 2, 0}}, 0.25f, 0.34375f},
      {"infinite tangent steps", pg::AnimationCurve{{0, 1, 0, INFINITY}, {1, 5, 0, 0}}, 0.9f, 1},
      {"three keys, middle key exact", pg::AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}}, 0.5f, 1},
      {"empty curve", pg::AnimationCurve{}, 0.5f, 0},
      {"NaN time reads the first key", pg::AnimationCurve::linear(0, 2, 4, 10), NAN, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve.evaluate(c.at), c.expected, 1e-5f);
  }
}

TEST(TweenCurve, KeysAreKeptInTimeOrderAndBadKeysAreDropped) {
  pg::AnimationCurve c;
  c.addKey(1, 10);
  c.addKey(0, 0);
  // The result is the key's index after sorting. Time 0.5 falls between 0 and 1, so it is 1
  // although this key was added last.
  EXPECT_EQ(c.addKey(0.5f, 5), 1);
  pg::Log::Capture log;
  // A time that is not a number has no place in the order, so the key is refused with -1 and the
  // length stays 3.
  EXPECT_EQ(c.addKey(NAN, 3), -1);
  EXPECT_TRUE(log.contains("non-finite"));
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.keys()[2].time, 1);
  EXPECT_EQ(c.startTime(), 0);
  EXPECT_EQ(c.endTime(), 1);
  EXPECT_NEAR(c.evaluate(0.5f), 5, 1e-6f);
}

}  // namespace
