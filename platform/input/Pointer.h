#pragma once
// Pointer (touch and mouse) events in screen pixels: origin at the bottom-left
// corner of the screen, y up, the same as camera screen points.
#include "platform/core/Math.h"

namespace pg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, which is touch kMouseTouchId) as game code polls it.
struct Touch {
  int id = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  double startRealTime = 0;  // unscaled seconds when it went down
};

// One change of a pointer, in the order it happened within a frame.
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int id = 0;
  Vec2 position{0, 0};
};

inline constexpr int kMouseTouchId = 0;

}  // namespace pg
