// One person and three bots play Combat to its clock: the bots grab and throw,
// someone is stunned, nobody dies of it, and every bot's body holds together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/GameController.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Joint.h"
#include "ragdoll/APRController.h"
#include "tests/support/TestGame.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

TEST(CombatBrawl, APersonAndThreeBotsPlayToTheClockWithThrowsAndWholeBodies) {
  TestGame g;
  const std::string map(game::maps::Combat);
  g.prefs().setInt("playerCount", 1);
  g.prefs().setString("gameType", map);
  pg::Log::Capture log;
  g.load(map);
  auto* gc = g.scene().findComponent<game::GameController>();
  auto& input = pg::Input::of(g.engine());
  const pg::Key keys[] = {pg::Key::W, pg::Key::D, pg::Key::S, pg::Key::A};
  // No key is down yet, so the first pass presses one without releasing another.
  int held = -1;
  // Indexed by the seat colour's value less one; Blue's slot 0 stays empty, as only the bots are
  // measured.
  std::array<std::vector<float>, 4> gaps;
  // The 140 s cap stops a game that never ends from looping for ever.
  while (!gc->gameController_GameOver && g.time().time() < 140) {
    // Each key is held for two seconds: at 5 s, 5 / 2 truncates to 2, so S is down, and at 8 s the
    // cycle is back at W.
    const int want = static_cast<int>(g.time().time() / 2) % 4;
    if (want != held) {
      if (held >= 0) input.releaseKey(keys[held]);
      held = want;
      input.pressKey(keys[held]);
    }
    g.frames(1);
    // Frames before the start still step the game and its keys but add no gaps.
    if (!gc->GAMESTARTED_) continue;
    for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow}) {
      auto* a = gc->ragdoll(game::seat(c));
      for (int i = 1; i < game::apr::PartCount; ++i)
        gaps[static_cast<int>(c) - 1].push_back(a->APR_Parts[i]->getComponent<pg::ConfigurableJoint>()->anchorGap());
    }
  }
  EXPECT_TRUE(gc->gameController_GameOver) << "the clock ends the game";
  EXPECT_LT(g.time().time(), 140);
  EXPECT_TRUE(log.contains("Ragdoll Stunned"));
  EXPECT_TRUE(log.contains("bot auto release"));
  for (SeatColor c : {SeatColor::Red, SeatColor::Green, SeatColor::Yellow}) {
    auto& v = gaps[static_cast<int>(c) - 1];
    // An empty list would make the median below read past its end.
    ASSERT_FALSE(v.empty());
    // Puts only the median in place: of 6 gaps, index 3. Brief wide gaps during throws barely move
    // it.
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    EXPECT_LT(v[v.size() / 2], 0.15f) << game::seat(c).name;
    EXPECT_TRUE(gc->ragdoll(game::seat(c))->isPlayerAlive);
  }
}

}  // namespace
