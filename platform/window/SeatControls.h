#pragma once
// What each seat's player is doing with a physical control, in the on-screen
// stick's terms: a stick value (x right, y up, inside the unit circle), whether
// the stick is held, and the seat's one button. Four seats share one keyboard
// (the keys the game sets with setKeys) and each gamepad takes the next free
// seat. The game's stick and button components read this beside their
// on-screen widgets.
//
// Keys come from the Input service, so this works headless: a test presses
// keys with Input::pressKey and reads the seats a frame later.
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/window/SeatKeys.h"

namespace pg {

struct SeatControl {
  Vec2 stick{0, 0};
  bool stickPressed = false;  // a direction is held
  bool button = false;        // held
  bool buttonDown = false;    // went down this frame
  bool buttonUp = false;      // went up this frame
  bool fromGamepad = false;   // the gamepad gave this frame's stick
};

// The state of one gamepad as the window reads it.
struct GamepadState {
  bool connected = false;
  Vec2 stick{0, 0};  // dead zone already applied
  bool button = false;
};

class Input;

class SeatControls : public EngineService {
 public:
  explicit SeatControls(Engine& engine);
  static SeatControls& of(Engine& e) { return e.service<SeatControls>(); }

  // Seats are numbered 1 to 4; any other number reads a neutral control.
  SeatControl seat(int seatNumber) const;
  // The keys a seat steers with; a seat out of range is logged and ignored.
  void setKeys(int seatNumber, const SeatKeys& keys);
  const SeatKeys& keys(int seatNumber) const;
  // The keyboard's part alone, straight from the given keys held now.
  static SeatControl fromKeyboard(const Input& input, const SeatKeys& keys);

  // The window sets the pads each frame, by seat.
  void setGamepad(int seatNumber, const GamepadState& state);
  const GamepadState& gamepad(int seatNumber) const;

  // After Input's beginFrame: combines keys and pads for this frame.
  void beginFrame() override;
  int order() const override { return -50; }

 private:
  Engine& engine_;
  std::array<SeatKeys, kSeatCount> keys_{};
  std::array<SeatControl, kSeatCount> seats_{};
  std::array<GamepadState, kSeatCount> pads_{};
  std::array<bool, kSeatCount> buttonBefore_{};
};

}  // namespace pg
