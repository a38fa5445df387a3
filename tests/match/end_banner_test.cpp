// The end panel's banner says who won, or that it was a draw, readably,
// also in a game started straight from the command line (no names given).
#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/match/MatchFixture.h"

namespace {

using match_test::Match;

float luminance(pg::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(EndBanner, NamesTheWinnerOrTheDrawReadably) {
  struct Case {
    const char* winner;
    const char* name;  // "localUsername_Player1"; empty: none stored
    const char* banner;
    const char* shown;
  };
  const Case cases[] = {
      {"Red", "", "RedWins", nullptr},  // no name stored: the banner still names the seat
      {"Blue", "Cem", "BlueWins", "Cem"},
      {"Draw", "", "DrawWins", "DRAW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    Match m("_234Players_Map_2_Combat", 2, [&](pg::Preferences& p) { p.setString("localUsername_Player1", c.name); });
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction(c.winner);
    m.game.scaledSeconds(3.0);
    auto* banner = m.game.find(c.banner);
    ASSERT_NE(banner, nullptr);
    auto* text = banner->transform().find(std::string(c.banner) + "Text_");
    ASSERT_NE(text, nullptr);
    auto* label = text->gameObject().getComponent<pg::Label>();
    if (c.shown)
      EXPECT_EQ(label->text, c.shown);
    else
      EXPECT_FALSE(label->text.empty());
    const float plate = luminance(banner->getComponent<pg::Sprite>()->color), word = luminance(label->color);
    EXPECT_GT(std::abs(plate - word), 0.3f) << "the word must stand out from its banner";
  }
}

}  // namespace
