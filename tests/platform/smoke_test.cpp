/*
 * Loads build slots 0 to 22 one after another in a single game.
 */
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

TEST(Smoke, LoadsEveryBuildSlot) {
  testing_support::TestGame game;
  for (int slot = 0; slot < 23; ++slot) {
    ASSERT_TRUE(game.engine().scenes().loadScene(slot));
    game.frames(1);
    EXPECT_EQ(game.scene().buildIndex(), slot);
  }
}
