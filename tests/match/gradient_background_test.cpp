/*
 * Checks three small pieces of match scenery: the gradient painted into a texture, the stepwise
 * change from one colour pair to another, and the place of a drop shadow. The gradient tests get
 * their object from the shared fixture, black at the start and white at the end. The colour step
 * is also called directly as a static function, so that test needs no game or scene.
 */
#include <gtest/gtest.h>

#include "match/DropShadow.h"
#include "match/GradientBackground.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "tests/match/GradientFixture.h"
#include "tests/support/TestGame.h"

using testing_support::TestGame;

namespace {
game::GradientBackground* makeGradient(TestGame& game) {
  return match_test::makeGradient(game, {0, 0, 0, 1}, {1, 1, 1, 1});
}
}  // namespace

TEST(GradientBackground, PaintsNineRowsFromBottomToTop) {
  testing_support::TestGameOptions options;
  options.registerGame = false;
  TestGame game(options);
  auto* g = makeGradient(game);
  ASSERT_NE(g->backgroundTexture, nullptr);
  EXPECT_EQ(g->backgroundTexture->height(), 9);
  EXPECT_FLOAT_EQ(g->backgroundTexture->getPixel(0, 0).r, 0.0f);
  // Rows run from 0 to 8, so row 4 is halfway and black to white gives 4 / 8 = 0.5.
  EXPECT_FLOAT_EQ(g->backgroundTexture->getPixel(0, 4).r, 0.5f);
  EXPECT_FLOAT_EQ(g->backgroundTexture->getPixel(0, 8).r, 1.0f);
  EXPECT_EQ(g->backgroundImage->getComponent<pg::Sprite>()->texture, g->backgroundTexture);
}

TEST(GradientBackground, OverrideReachesANewPairWithinAHundredSteps) {
  testing_support::TestGameOptions options;
  options.registerGame = false;
  TestGame game(options);
  auto* g = makeGradient(game);
  // Counts the calls that have not arrived yet; the cap of 200 keeps a change that never arrives
  // from hanging the test. The farthest channel has 1.0 to travel in steps of 0.01, about 100
  // calls.
  int steps = 0;
  while (!g->OverrideColor({1, 0.5f, 0.25f, 1}, {0.3f, 0.7f, 0.005f, 1}) && steps < 200) ++steps;
  EXPECT_LE(steps, 101);
  EXPECT_FLOAT_EQ(g->startColor.g, 0.5f);
}

TEST(GradientBackground, AlphaOnlyDifferenceCountsAsReached) {
  pg::Color out;
  EXPECT_TRUE(game::GradientBackground::TransitionFromTo({0.2f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 0.5f}, out));
  EXPECT_FLOAT_EQ(out.a, 1.0f);  // alpha is kept, not stepped
  // A gap of 0.005 is smaller than one 0.01 step and counts as reached, while the 0.1 gap below
  // moves a single step, from 0.5 to 0.51.
  EXPECT_TRUE(game::GradientBackground::TransitionFromTo({0.5f, 0, 0, 1}, {0.505f, 0, 0, 1}, out));
  EXPECT_FALSE(game::GradientBackground::TransitionFromTo({0.5f, 0, 0, 1}, {0.6f, 0, 0, 1}, out));
  EXPECT_FLOAT_EQ(out.r, 0.51f);
}

TEST(DropShadow, SitsAtItsOffsetAndATenthLowerInTheWorld) {
  testing_support::TestGameOptions options;
  options.registerGame = false;
  TestGame game(options);
  pg::GameObject* shadow = nullptr;
  game.loadBuilt("Shadow", [&](pg::Scene& s) {
    auto* parent = s.create("parent");
    // With the parent turned a quarter, a drop made along the parent's own y axis would show up in
    // world x, so the two checks below tell the spaces apart.
    parent->transform().setEulerAngles({0, 0, 90});
    shadow = s.create("shadow", parent);
    shadow->addComponent<game::DropShadow>();
  });
  game.frames(1);
  const pg::Vec3 atOffset = shadow->transform().parent()->transformPoint({-0.1f, 0.2f, 0});
  EXPECT_NEAR(shadow->transform().position().y, atOffset.y - 0.1f, 1e-5);
  EXPECT_NEAR(shadow->transform().position().x, atOffset.x, 1e-5);
}
