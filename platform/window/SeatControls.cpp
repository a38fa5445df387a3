/*
 * Merges the shared keyboard and the gamepads into one control per seat. The setters only store
 * keys and pad states; beginFrame combines them into seats_, and seat hands out copies, so a
 * change shows after the next beginFrame. That call reads key edges, so Input must already hold
 * this frame's keys. buttonBefore_ carries each seat's merged button from one frame to the next.
 */
#include "platform/window/SeatControls.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace pg {

namespace {
bool valid(int seat) { return seat >= 1 && seat <= kSeatCount; }

// Dividing only above length 1 keeps a zero vector from being divided by zero; (1, 1) becomes
// about (0.707, 0.707).
Vec2 clampToCircle(Vec2 v) {
  float len = glm::length(v);
  return len > 1 ? v / len : v;
}
}  // namespace

SeatControls::SeatControls(Engine& engine) : engine_(engine) {}

void SeatControls::setKeys(int seat, const SeatKeys& keys) {
  if (!valid(seat)) {
    logLine("seat controls: keys for seat ", seat, " ignored (seats are 1-", kSeatCount, ")");
    return;
  }
  keys_[static_cast<size_t>(seat - 1)] = keys;
}

const SeatKeys& SeatControls::keys(int seat) const {
  static const SeatKeys none;
  return valid(seat) ? keys_[static_cast<size_t>(seat - 1)] : none;
}

SeatControl SeatControls::fromKeyboard(const Input& input, const SeatKeys& k) {
  SeatControl c;
  auto held = [&](Key key) { return key != Key::None && input.getKey(key); };
  auto down = [&](Key key) { return key != Key::None && input.getKeyDown(key); };
  auto up = [&](Key key) { return key != Key::None && input.getKeyUp(key); };
  // Opposite keys cancel; a diagonal is as long as a straight push.
  Vec2 v{(held(k.right) ? 1.0f : 0.0f) - (held(k.left) ? 1.0f : 0.0f),
         (held(k.up) ? 1.0f : 0.0f) - (held(k.down) ? 1.0f : 0.0f)};
  c.stick = clampToCircle(v);
  // Left and right held together give a zero stick but still count as pressed.
  c.stickPressed = held(k.up) || held(k.left) || held(k.down) || held(k.right);
  c.button = held(k.button) || held(k.buttonAlt);
  c.buttonDown = down(k.button) || down(k.buttonAlt);
  // Letting go of one button key while the other is held is not a release.
  c.buttonUp = (up(k.button) || up(k.buttonAlt)) && !c.button;
  return c;
}

SeatControl SeatControls::seat(int seat) const {
  if (!valid(seat)) return {};
  return seats_[static_cast<size_t>(seat - 1)];
}

void SeatControls::setGamepad(int seat, const GamepadState& state) {
  if (valid(seat)) pads_[static_cast<size_t>(seat - 1)] = state;
}

const GamepadState& SeatControls::gamepad(int seat) const {
  static const GamepadState none;
  return valid(seat) ? pads_[static_cast<size_t>(seat - 1)] : none;
}

void SeatControls::beginFrame() {
  const Input& input = Input::of(engine_);
  for (int s = 1; s <= kSeatCount; ++s) {
    size_t i = static_cast<size_t>(s - 1);
    SeatControl c = fromKeyboard(input, keys_[i]);
    const GamepadState& pad = pads_[i];
    if (pad.connected) {
      // The control pushed further wins, so a resting pad does not mask the keys.
      if (glm::length(pad.stick) > glm::length(c.stick)) {
        c.stick = clampToCircle(pad.stick);
        c.fromGamepad = true;
      }
      c.stickPressed = c.stickPressed || glm::length(pad.stick) > 0;
    }
    bool held = c.button || (pad.connected && pad.button);
    bool before = buttonBefore_[i];
    // A key tapped within one frame still counts as a press and a release.
    bool tapped = c.buttonDown && !held;
    // Edges come from the merged button, so pressing a key while the pad's button is held gives no
    // second press. For a tap from rest, held and before are false, yet buttonDown and buttonUp
    // are both true.
    c.buttonDown = (held || c.buttonDown) && !before;
    c.buttonUp = (before && !held) || tapped;
    c.button = held;
    buttonBefore_[i] = held;
    seats_[i] = c;
  }
}

}  // namespace pg
