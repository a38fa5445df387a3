#pragma once
// The keys one seat steers with on a shared keyboard. The game hands each
// seat's keys to SeatControls at start-up; the engine has no keys of its own.
#include "platform/input/Key.h"

namespace pg {

inline constexpr int kSeatCount = 4;

struct SeatKeys {
  Key up = Key::None, left = Key::None, down = Key::None, right = Key::None;
  Key button = Key::None;
  Key buttonAlt = Key::None;  // a second key for the same button (None: none)
};

}  // namespace pg
