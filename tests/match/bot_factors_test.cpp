// The bots' pause bounds on a preferences file the menu never wrote: each key
// reads the number its name spells; a stored value wins.
#include <gtest/gtest.h>

#include "match/BotFactors.h"
#include "tests/support/TestGame.h"

namespace {

TEST(BotFactors, AMissingKeyReadsItsNamedNumberAndAStoredOneWins) {
  testing_support::TestGame g;
  struct Case {
    const char* key;
    float value;
  };
  for (const Case c : {Case{"const_Bot_RandomFactor_0_05", 0.05f}, Case{"const_Bot_RandomFactor_0_15", 0.15f},
                       Case{"const_Bot_RandomFactor_0_25", 0.25f}, Case{"const_Bot_RandomFactor_1", 1.0f},
                       Case{"const_Bot_RandomFactor_1_25", 1.25f}, Case{"const_Bot_RandomFactor_x", 0.0f},
                       Case{"currentSelectedBots_Status", 0.0f}})
    EXPECT_FLOAT_EQ(game::botRandomFactor(g.prefs(), c.key), c.value) << c.key;
  g.prefs().setFloat("const_Bot_RandomFactor_0_5", 0.8f);
  EXPECT_FLOAT_EQ(game::botRandomFactor(g.prefs(), "const_Bot_RandomFactor_0_5"), 0.8f);
}

}  // namespace
