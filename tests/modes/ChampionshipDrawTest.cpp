// The random draw of a three-game series: its ranges by the home list shown,
// no game twice in a row, and the test switch.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/modes/ChampionshipSupport.h"

using namespace championship_test;
using testing_support::TestGame;

namespace {

struct Range {
  const char* list;
  int onePersonKey, multiSeatKey;
  int low, high;  // positions drawn, high excluded
  bool zeroFirst;  // position `low` can open a series
};

}  // namespace

TEST(ChampionshipDraw, RangesByTheListShownAndNoGameTwiceInARow) {
  const Range ranges[] = {{"home", 0, 0, 0, 9, false},
                          {"one-person list", 1, 0, 0, 9, false},
                          {"multi-seat list", 0, 1, 9, 21, true}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.list);
    TestGame g;
    menu_test::skipFirstUse(g);
    menu_test::loadMenu(g);
    auto& cs = championship(g);
    g.prefs().setInt("_1PlayerGameMode", r.onePersonKey);
    g.prefs().setInt("_234PlayersGameMode", r.multiSeatKey);
    g.prefs().setInt("playerCount", 4);  // the seat count never narrows the draw
    std::set<int> firsts, seen;
    for (int series = 0; series < 300; ++series) {
      cs.lastNumber = 0;  // every series starts from a freshly built menu
      cs.startingRandomPicking();
      cs.stopAllCoroutines();
      ASSERT_EQ(cs.randBlockIds.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        const int v = cs.randBlockIds[i];
        ASSERT_GE(v, r.low);
        ASSERT_LT(v, r.high);
        seen.insert(v);
        if (i > 0) {
          ASSERT_NE(v, cs.randBlockIds[i - 1]) << "series " << series;
        }
      }
      firsts.insert(cs.randBlockIds[0]);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), r.high - r.low) << "every game of the range comes up";
    EXPECT_EQ(firsts.count(r.low) == 1, r.zeroFirst);
  }
}

TEST(ChampionshipDraw, TestSwitchReplacesTheDrawsAndTheRevealStillRuns) {
  TestGame g;
  menu_test::skipFirstUse(g);
  menu_test::loadMenu(g);
  auto& cs = championship(g);
  g.prefs().setInt("championshipMode", 1);
  cs.csTestMode = true;
  cs.csTestMode_Game_1 = 0;
  cs.csTestMode_Game_2 = 20;
  cs.csTestMode_Game_3 = 0;
  cs.startingRandomPicking();
  EXPECT_EQ(cs.randBlockIds, (std::vector<int>{0, 20, 0}));
  g.scaledSeconds(2.0);
  EXPECT_EQ(g.prefs().getInt(gameIdKey(1)), 1);
  EXPECT_EQ(g.prefs().getInt(gameIdKey(2)), 66);
  EXPECT_EQ(g.prefs().getInt(gameIdKey(3)), 1);

  // The chosen series' switch holds game ids.
  g.prefs().setInt("championshipMode", 2);
  cs.csSelectableTestMode_Game_1 = 63;
  cs.csSelectableTestMode_Game_2 = 2;
  cs.csSelectableTestMode_Game_3 = 64;
  cs.csSelectableTestMode_Game_4 = 9;
  cs.csSelectableTestMode_Game_5 = 55;
  cs.selectableBlockIds = {55, 56, 57, 58, 59};
  cs.startingSelectablePicking();
  EXPECT_EQ(cs.selectableBlockIds, (std::vector<int>{63, 2, 64, 9, 55}));
  g.scaledSeconds(1.5);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.prefs().getInt(gameIdKey(k)), cs.selectableBlockIds[k - 1]) << k;
}

TEST(ChampionshipDraw, AOneGameRangeGivesThatGameInsteadOfDrawingForever) {
  TestGame g;
  menu_test::skipFirstUse(g);
  auto& m = menu_test::loadMenu(g);
  auto& cs = championship(g);
  // A list holding only the nine one-person tiles and one multi-seat tile.
  m.championshipPlayableGamesList.resize(10);
  g.prefs().setInt("_234PlayersGameMode", 1);
  cs.startingRandomPicking();
  cs.stopAllCoroutines();
  EXPECT_EQ(cs.randBlockIds, (std::vector<int>{9, 9, 9}));
}
