// A body told to face half a turn from where it faces turns round on its feet;
// it is never thrown into the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/Seat.h"
#include "platform/input/Input.h"
#include "ragdoll/APRController.h"
#include "tests/ragdoll/RagdollArena.h"
#include "tests/support/TestGame.h"

namespace {

using game::SeatColor;
using testing_support::TestGame;

struct Extremes {
  float highest = -1e9f, lowest = 1e9f;
  void add(pg::Vec3 p) {
    highest = std::max(highest, p.y);
    lowest = std::min(lowest, p.y);
  }
};

// At rest facing +z, the stick held straight back (W: the target half a turn
// round). Also from the other three quarter facings, and back again.
TEST(RagdollHalfTurn, TurningToFaceExactlyBehindKeepsTheRootLow) {
  TestGame game{ragdoll_test::arenaOptions()};
  game.loadBuilt("RagdollHalfTurn", [](pg::Scene& s) {
    ragdoll_test::buildArena(s, {{SeatColor::Blue, {0, 0, 0}}});
  });
  auto* blue = ragdoll_test::player(game, SeatColor::Blue);
  auto& input = pg::Input::of(game.engine());
  game.scaledSeconds(1);
  ASSERT_LT(std::abs(ragdoll_test::rootYaw(*blue)), 5.0f);
  struct Turn {
    bool settleFirst;
    pg::Key from, to;
    float expectedYaw;
  };
  // The first row turns straight from the spawn pose; the others walk facing
  // `from` first, stop, then the stick flips to the opposite key.
  const Turn turns[] = {{false, pg::Key::S, pg::Key::W, 180}, {true, pg::Key::W, pg::Key::S, 0},
                        {true, pg::Key::S, pg::Key::W, 180},
                        {true, pg::Key::D, pg::Key::A, 90}, {true, pg::Key::A, pg::Key::D, -90}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(pg::keyName(t.to));
    if (t.settleFirst) {
      input.pressKey(t.from);
      game.scaledSeconds(1.5);
      input.releaseKey(t.from);
      game.scaledSeconds(1.5);
    }
    Extremes e;
    input.pressKey(t.to);
    for (int i = 0; i < 150; ++i) {
      game.frames(1);
      e.add(blue->Root->transform().position());
    }
    input.releaseKey(t.to);
    EXPECT_LT(e.highest, 2.0f);
    EXPECT_GT(e.lowest, 0.6f);
    EXPECT_LT(std::abs(pg::deltaAngle(ragdoll_test::rootYaw(*blue), t.expectedYaw)), 20.0f)
        << "yaw " << ragdoll_test::rootYaw(*blue);
    game.scaledSeconds(1.5);
  }
}

}  // namespace
