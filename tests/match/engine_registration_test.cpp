/*
 * Checks what constructing a registered TestGame leaves behind: layer names that resolve both
 * ways, and a set of keys for each seat. The layer table is reset first, then the game is built,
 * then both are read back. One key is finally driven through a frame to show that input reaches
 * its own seat and no other seat's stick is checked as pressed for seat 2.
 */
#include <gtest/gtest.h>

#include <set>

#include "match/EngineRegistration.h"
#include "match/Seat.h"
#include "platform/input/Input.h"
#include "platform/physics/Layers.h"
#include "platform/window/SeatControls.h"
#include "tests/support/TestGame.h"

namespace {

using pg::Key;

// The game's start-up names its layers and hands each seat's keys to the engine.
TEST(GameStartUp, NamesTheGamesLayersAndGivesEachSeatItsKeys) {
  // The table is reached through static calls rather than through a game, so it is reset before
  // construction to make the names below come from this start-up.
  pg::Layers::resetDefaults();
  testing_support::TestGame game;  // registers the game
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"Ground", 8}, Case{"Player_1", 9}, Case{"Hazard", 18},
                        Case{"Grabbable", 22}, Case{"Blue", 24}, Case{"Red", 25}, Case{"Green", 26},
                        Case{"Yellow", 27}}) {
    EXPECT_EQ(pg::Layers::nameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(pg::Layers::layerToName(c.layer), c.name);
  }

  auto& controls = pg::SeatControls::of(game.engine());
  std::set<Key> used;
  for (const game::Seat& s : game::seats()) {
    const pg::SeatKeys& k = controls.keys(s.index);
    for (Key key : {k.up, k.left, k.down, k.right, k.button, k.buttonAlt}) {
      // None marks an unassigned slot. It may occur several times, and a second one would fail the
      // uniqueness check.
      if (key == Key::None) continue;
      EXPECT_TRUE(used.insert(key).second) << s.name << " shares a key with another seat";
    }
    EXPECT_NE(k.up, Key::None) << s.name;
    EXPECT_NE(k.button, Key::None) << s.name;
  }
  // Seat 1 steers with W A S D.
  game.loadBuilt("Keys", [](pg::Scene&) {});
  pg::Input::of(game.engine()).pressKey(Key::W);
  game.frames(1);
  EXPECT_TRUE(controls.seat(1).stickPressed);
  EXPECT_FLOAT_EQ(controls.seat(1).stick.y, 1.0f);
  EXPECT_FALSE(controls.seat(2).stickPressed);
}

}  // namespace
