// Seats nobody plays in a two- or three-person game: nothing of theirs on
// screen (stick, score box, character), and no point or win for them.
#include <gtest/gtest.h>

#include <string>

#include "arena/derbyCrashedCars.h"
#include "match/FigureGames.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Scene.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/UiDriver.h"

namespace {

using match_test::Match;

bool shown(Match& m, const std::string& name) {
  auto* o = m.game.scene().findIncludingInactive(name);
  return o && o->activeInHierarchy();
}

TEST(EmptySeats, ShowNothingAndLeaveTheArena) {
  struct Case {
    const char* map;
    int people;
    const char* figurePrefix;  // the seat objects of a figure game; null on the ragdoll maps
  };
  const Case cases[] = {
      {"_234Players_Map_2_Combat", 2, nullptr},
      {"_234Players_Map_4_Chicken", 2, nullptr},
      {"_234Players_Map_4_Chicken", 3, nullptr},
      {"Derby", 2, "MonsterTrucks"},
      {"_1Player_Map_5", 2, nullptr},  // a championship of two can play a course
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.map) + " with " + std::to_string(c.people));
    Match m(c.map, c.people);
    ASSERT_TRUE(m.untilStarted());
    m.game.scaledSeconds(1.0);
    testing_support::UiDriver ui(m.game);
    for (const auto& s : game::seats()) {
      SCOPED_TRACE(s.name);
      const bool plays = s.index <= c.people;
      EXPECT_EQ(bool(ui.tappable(m.game.scene(), s.joystickObjectName())), plays);
      EXPECT_EQ(shown(m, "scoreBacking_" + std::string(s.name)), plays);
      if (c.figurePrefix)
        EXPECT_EQ(shown(m, std::string(c.figurePrefix) + "_" + std::to_string(s.index)), plays);
      else
        EXPECT_EQ(shown(m, s.playerObjectName()), plays);
      // The derby's wrecks come in the seats' colours; an absent seat's are gone too.
      for (auto* wreck : m.game.scene().findComponents<game::derbyCrashedCars>(true))
        if (wreck->thisColorCar == s.name) {
          EXPECT_EQ(wreck->gameObject().activeInHierarchy(), plays);
        }
    }
  }
}

TEST(EmptySeats, NeverScoreNorWin) {
  {
    SCOPED_TRACE("Chicken with two");
    Match m("_234Players_Map_4_Chicken", 2);
    ASSERT_TRUE(m.untilStarted());
    m.gc->GameController_GameRound("Yellow");
    m.gc->GameController_GameRound("Blue");
    m.game.frames(2);
    EXPECT_EQ(m.gc->_1Player_P4_Score, 0);
    EXPECT_EQ(m.gc->_1Player_P1_Score, 1);
  }
  {
    SCOPED_TRACE("Derby with two");
    Match m("Derby", 2);
    ASSERT_TRUE(m.untilStarted());
    const auto* figure = m.gc->figureGame();
    ASSERT_NE(figure, nullptr);
    m.gc->monsterTrucksGameRound("Green");
    m.gc->monsterTrucksGameRound("Red");
    m.game.frames(2);
    EXPECT_EQ(m.gc->figureScore(figure->scores, game::seat(game::SeatColor::Green)), 0);
    EXPECT_EQ(m.gc->figureScore(figure->scores, game::seat(game::SeatColor::Red)), 1);
  }
  {
    SCOPED_TRACE("Combat with three");
    Match m("_234Players_Map_2_Combat", 3);
    ASSERT_TRUE(m.untilStarted());
    m.gc->_GameController_GameEndFunction("Yellow");
    EXPECT_FALSE(m.gc->endReported());
    m.gc->_GameController_GameEndFunction("Green");
    EXPECT_TRUE(m.gc->endReported());
    EXPECT_EQ(m.gc->winner(), "Green");
  }
}

}  // namespace
