// The match's developer keys act only with the developer setting on.
#include <gtest/gtest.h>

#include "match/GameController.h"
#include "match/GradientBackground.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Sprite.h"
#include "tests/match/GradientFixture.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/TestGame.h"

using match_test::Match;

namespace {
// Steps one frame while the key is down, so that frame can see the press, and one after the
// release, so the next tap starts from a key that is up.
void tapKey(testing_support::TestGame& game, pg::Key key) {
  auto& in = pg::Input::of(game.engine());
  in.pressKey(key);
  game.frames(1);
  in.releaseKey(key);
  game.frames(1);
}
}  // namespace

// Runs the same taps with the setting off and on. Off, the stored status and the clock must be
// untouched; on, each key must show its effect.
TEST(MatchDeveloperKeys, BotDifficultyAndClockKeysNeedTheDeveloperSetting) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "developer keys on" : "developer keys off");
    pg::Log::Capture log;
    // 7 is a value none of the three keys writes (they store 2, 0 and 1), so reading 7 afterwards
    // shows that a tap did nothing.
    Match m("_234Players_Map_2_Combat", 2,
            [](Match& mm) { mm.game.prefs().setInt("currentSelectedBots_Status", 7); },
            testing_support::TestGameOptions{.devKeys = devKeys, .prefsFileContents = {}});
    ASSERT_TRUE(m.untilStarted());
    struct Step {
      pg::Key key;
      int status;
      const char* line;
    };
    // Each step expects a different status from the one before it, so a value left by the previous
    // key cannot pass for the current one.
    for (const Step& s : {Step{pg::Key::Y, 2, "Hard Bot Set"}, Step{pg::Key::R, 0, "Easy Bot Set"},
                          Step{pg::Key::T, 1, "Normal Bot Set"}}) {
      tapKey(m.game, s.key);
      EXPECT_EQ(m.game.prefs().getInt("currentSelectedBots_Status"), devKeys ? s.status : 7);
      EXPECT_EQ(log.contains(s.line), devKeys) << s.line;
    }
    tapKey(m.game, pg::Key::Z);
    // With the setting off, Z must leave the clock high. The checks after this branch need a clock
    // cut to 2, so this run stops here.
    if (!devKeys) {
      EXPECT_GT(m.gc->gameTime, 80);
      continue;
    }
    EXPECT_EQ(m.gc->gameTime, 2);
    m.game.realSeconds(2.1);  // two ticks: time is up, Combat ends in a draw
    EXPECT_EQ(m.gc->gameTime, 0);
    EXPECT_TRUE(m.gc->gameController_GameOver);
    EXPECT_EQ(m.gc->winner(), "Draw");
  }
}

TEST(MatchDeveloperKeys, GradientRandomColoursNeedTheDeveloperSetting) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "developer keys on" : "developer keys off");
    testing_support::TestGame game(
        testing_support::TestGameOptions{.registerGame = false, .devKeys = devKeys, .prefsFileContents = {}});
    // Both ends start with the same known colour, and a change in either one counts as the key
    // having acted.
    auto* g = match_test::makeGradient(game, {0.2f, 0.3f, 0.4f, 1}, {0.2f, 0.3f, 0.4f, 1});
    tapKey(game, pg::Key::U);
    const bool changed = !(g->startColor == pg::Color(0.2f, 0.3f, 0.4f, 1)) || !(g->endColor == pg::Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(changed, devKeys);
    // This holds in both runs: untouched channels stay at 0.2 to 0.4, random ones must stay within
    // 0 to 1.
    for (float c : {g->startColor.r, g->startColor.g, g->startColor.b, g->endColor.r, g->endColor.g, g->endColor.b}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LE(c, 1.0f);
    }
    // The texture follows the current pair.
    EXPECT_EQ(g->backgroundTexture->getPixel(0, 0), g->startColor);
  }
}
