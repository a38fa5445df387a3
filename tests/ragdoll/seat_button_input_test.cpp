// A person's seat from the keyboard: the seat's button key presses the
// one-button control, and a quick tap of the stick keys jumps.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/ragdoll/RagdollArena.h"

namespace {

using game::SeatColor;
using ragdoll_test::player;
using testing_support::TestGame;

struct SeatInputFixture : ::testing::Test {
  TestGame game{ragdoll_test::arenaOptions()};
  pg::Input& input() { return pg::Input::of(game.engine()); }
  // Both preferences are stored before the scene is built, so they are in place when the seats
  // come into play. A test may call this twice: the scene is rebuilt, while the game, its
  // preferences and its input carry over.
  void load(int people) {
    game.prefs().setInt("playerCount", people);
    game.prefs().setInt("bluePlayerJumpInput", 1);  // a tap left from an earlier game
    game.loadBuilt("SeatInputArena", [](pg::Scene& s) {
      ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}, {SeatColor::Red, {4, 0, 0}}});
    });
    game.scaledSeconds(1);
  }
  int key(const char* name) { return game.prefs().getInt(name); }
};

TEST_F(SeatInputFixture, TheButtonKeyHoldsTheOneButtonControlOfSeatsPeoplePlay) {
  struct Case {
    int people;
    bool redPressed;
  };
  // Red is built in both cases; only the count of people differs. With 1 the right shift key must
  // leave Red's control at 0, with 2 it must raise it to 1.
  for (Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.people);
    load(c.people);
    input().pressKey(pg::Key::LeftShift);
    input().pressKey(pg::Key::RightShift);
    game.frames(2);
    EXPECT_EQ(key("joystickBlue_isPressed_Type3"), 1);
    EXPECT_EQ(key("joystickRed_isPressed_Type3"), c.redPressed ? 1 : 0) << "a bot's seat ignores the keys";
    // The releases also matter to the next case, which uses the same input and must not begin with
    // keys already held.
    input().releaseKey(pg::Key::LeftShift);
    input().releaseKey(pg::Key::RightShift);
    game.frames(2);
    EXPECT_EQ(key("joystickBlue_isPressed_Type3"), 0);
    EXPECT_EQ(key("joystickRed_isPressed_Type3"), 0);
  }
}

TEST_F(SeatInputFixture, AQuickTapOfTheStickJumpsAndAnOldTapDoesNot) {
  load(1);
  auto* blue = player(game, SeatColor::Blue);
  EXPECT_EQ(key("bluePlayerJumpInput"), 0) << "cleared when the seat came into play";
  // A second after loading the root is still below 1.5, so the leftover tap launched nothing. The
  // real jump below has to pass 2.0.
  EXPECT_LT(ragdoll_test::rootHeight(*blue), 1.5f);
  pg::Log::Capture log;
  input().pressKey(pg::Key::W);
  game.frames(2);
  input().releaseKey(pg::Key::W);
  float highest = 0;
  // The height is sampled after every frame, since a single reading at the end could miss the top
  // of the jump.
  for (int i = 0; i < 40; ++i) {
    game.frames(1);
    highest = std::max(highest, ragdoll_test::rootHeight(*blue));
  }
  EXPECT_TRUE(log.contains("eyyor"));
  EXPECT_EQ(key("bluePlayerJumpInput"), 0) << "the tap is used once";
  EXPECT_GT(highest, 2.0f);
}

}  // namespace
