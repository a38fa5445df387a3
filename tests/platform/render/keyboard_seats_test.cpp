/*
 * Feeds key presses and gamepad states to the engine and checks the stick and button that each
 * seat reports. The fixture gives the four seats their own keys, then a test changes the input,
 * runs a frame and reads the seats, because presses are turned into seat state as frames run. Keys
 * stay held across frames until released, so the steps within a test build on one another and
 * their order matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/window/SeatControls.h"
#include "tests/support/TestGame.h"

namespace {

using pg::Key;
using pg::Vec2;

// The keys these tests steer with; the game hands over its own at start-up.
constexpr pg::SeatKeys kTestKeys[pg::kSeatCount] = {
    {Key::W, Key::A, Key::S, Key::D, Key::Q, Key::None},
    {Key::UpArrow, Key::LeftArrow, Key::DownArrow, Key::RightArrow, Key::RightShift, Key::Return},
    {Key::I, Key::J, Key::K, Key::L, Key::U, Key::None},
    {Key::T, Key::F, Key::G, Key::H, Key::R, Key::Y},
};

class RenderKeyboardSeats : public ::testing::Test {
 protected:
  void SetUp() override {
    game.loadBuilt("Keys", [](pg::Scene&) {});
    seats = &pg::SeatControls::of(game.engine());
    // Seats count from 1 and the table from 0, so seat 1 takes entry 0.
    for (int seat = 1; seat <= pg::kSeatCount; ++seat) seats->setKeys(seat, kTestKeys[seat - 1]);
    input = &pg::Input::of(game.engine());
  }
  // Checks a seat's stick and its held flag separately, since a stick can be held and still read
  // zero. The small tolerance covers the rounding of diagonals.
  void expectStick(int seat, Vec2 v, bool pressed) {
    pg::SeatControl c = seats->seat(seat);
    EXPECT_NEAR(c.stick.x, v.x, 1e-4f) << "seat " << seat;
    EXPECT_NEAR(c.stick.y, v.y, 1e-4f) << "seat " << seat;
    EXPECT_EQ(c.stickPressed, pressed) << "seat " << seat;
  }
  // Both pointers below refer to objects reached through this game's engine and are valid only
  // while it lives.
  testing_support::TestGame game{testing_support::bareOptions()};
  pg::SeatControls* seats = nullptr;
  pg::Input* input = nullptr;
};

TEST_F(RenderKeyboardSeats, TwoSeatsSteerAtOnceAndTheOthersStayStill) {
  input->pressKey(Key::W);
  input->pressKey(Key::RightArrow);
  game.frames(1);
  expectStick(1, {0, 1}, true);
  expectStick(2, {1, 0}, true);
  expectStick(3, {0, 0}, false);
  expectStick(4, {0, 0}, false);
  // Seat 1 turns to a diagonal, as long as a straight push; seat 2 lets go.
  input->pressKey(Key::A);
  input->releaseKey(Key::RightArrow);
  game.frames(1);
  // W and A together give (-1, 1), of length 1.414. Scaled to length 1, each part becomes 0.7071.
  expectStick(1, {-0.70710678f, 0.70710678f}, true);
  expectStick(2, {0, 0}, false);
  // Opposite keys cancel, but the stick is still held.
  input->pressKey(Key::S);
  input->releaseKey(Key::A);
  game.frames(1);
  // W has been held since the first step, so W and S sum to 0. The held flag follows the keys, not
  // the length of the stick.
  expectStick(1, {0, 0}, true);
}

// Every seat's four keys and button, one seat at a time: only that seat moves.
TEST_F(RenderKeyboardSeats, EachSeatsKeysMoveOnlyThatSeat) {
  for (int seat = 1; seat <= pg::kSeatCount; ++seat) {
    const pg::SeatKeys& k = seats->keys(seat);
    struct Push {
      Key key;
      Vec2 stick;
    } pushes[] = {{k.up, {0, 1}}, {k.down, {0, -1}}, {k.left, {-1, 0}}, {k.right, {1, 0}}};
    for (const Push& p : pushes) {
      input->pressKey(p.key);
      game.frames(1);
      for (int other = 1; other <= pg::kSeatCount; ++other)
        expectStick(other, other == seat ? p.stick : Vec2(0, 0), other == seat);
      input->releaseKey(p.key);
      // This frame brings the seat back to neutral. Without the release, the next key would
      // combine with this one into a diagonal or cancel it.
      game.frames(1);
    }
    input->pressKey(k.button);
    game.frames(1);
    for (int other = 1; other <= pg::kSeatCount; ++other) {
      EXPECT_EQ(seats->seat(other).button, other == seat) << "seat " << seat << " button, read by " << other;
      // The press edge shows in the same frame as the held state, and in no other seat.
      EXPECT_EQ(seats->seat(other).buttonDown, other == seat);
    }
    input->releaseKey(k.button);
    game.frames(1);
    EXPECT_TRUE(seats->seat(seat).buttonUp);
    EXPECT_FALSE(seats->seat(seat).button);
  }
}

// The two keys act as one button. It goes down when the first is pressed and up when the last is
// released, so changing fingers from Right Shift to Return gives no edge in between.
TEST_F(RenderKeyboardSeats, AButtonGoesDownOnceWhileHeldAndEitherOfItsKeysHoldsIt) {
  // Seat 2's button is Right Shift or Return.
  input->pressKey(Key::RightShift);
  game.frames(1);
  EXPECT_TRUE(seats->seat(2).buttonDown);
  input->pressKey(Key::Return);
  game.frames(1);
  EXPECT_TRUE(seats->seat(2).button);
  EXPECT_FALSE(seats->seat(2).buttonDown) << "a second key on a held button is no new press";
  input->releaseKey(Key::RightShift);
  game.frames(1);
  EXPECT_TRUE(seats->seat(2).button);
  EXPECT_FALSE(seats->seat(2).buttonUp);
  input->releaseKey(Key::Return);
  game.frames(1);
  EXPECT_FALSE(seats->seat(2).button);
  EXPECT_TRUE(seats->seat(2).buttonUp);
  // The release edge lasts a single frame.
  game.frames(1);
  EXPECT_FALSE(seats->seat(2).buttonUp);
}

TEST_F(RenderKeyboardSeats, AGamepadJoinsItsSeatAndTheFurtherPushWins) {
  pg::GamepadState pad;
  pad.connected = true;
  pad.stick = {0.3f, 0};
  seats->setGamepad(3, pad);
  game.frames(1);
  expectStick(3, {0.3f, 0}, true);
  EXPECT_TRUE(seats->seat(3).fromGamepad);
  // A full key push beats a light pad push.
  input->pressKey(Key::I);
  game.frames(1);
  // The longer stick is taken whole, 1 against 0.3. A sum of the two would have left 0.3 in x.
  expectStick(3, {0, 1}, true);
  EXPECT_FALSE(seats->seat(3).fromGamepad);
  pad.button = true;
  seats->setGamepad(3, pad);
  game.frames(1);
  // The pad's button counts even while the keys are steering, so stick and button are not tied to
  // one device.
  EXPECT_TRUE(seats->seat(3).buttonDown);
  // Unplugged: the seat falls back to the keys.
  seats->setGamepad(3, {});
  input->releaseKey(Key::I);
  game.frames(1);
  expectStick(3, {0, 0}, false);
  // The pad was holding the button, so losing the pad counts as a release.
  EXPECT_TRUE(seats->seat(3).buttonUp);
}

TEST_F(RenderKeyboardSeats, SeatNumbersOutsideOneToFourReadNeutral) {
  // Seat 1 is pushed on purpose. If 0 or -1 were clamped to the nearest seat, the loop would read
  // this push instead of neutral.
  input->pressKey(Key::W);
  game.frames(1);
  for (int bad : {0, 5, -1, 100}) {
    pg::SeatControl c = seats->seat(bad);
    EXPECT_FALSE(c.stickPressed);
    EXPECT_EQ(c.stick, Vec2(0, 0));
  }
  seats->setGamepad(9, {.connected = true, .stick = {1, 0}, .button = true});  // ignored
  EXPECT_FALSE(seats->gamepad(9).connected);
  pg::Log::Capture log;
  seats->setKeys(5, kTestKeys[0]);
  EXPECT_TRUE(log.contains("keys for seat 5 ignored"));
  // Reading the keys of a seat that does not exist gives unbound keys.
  EXPECT_EQ(seats->keys(5).up, Key::None);
}

TEST_F(RenderKeyboardSeats, ASeatWithoutKeysIsNotSteeredByTheKeyboard) {
  seats->setKeys(1, {});
  // W was seat 1's up key from the fixture until the empty set replaced it.
  input->pressKey(Key::W);
  game.frames(1);
  expectStick(1, {0, 0}, false);
}

}  // namespace
