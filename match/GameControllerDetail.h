#pragma once
// Helpers the match controller's source files share (they hold one job each).
#include <cstdint>

#include "match/Seat.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace game::gc_detail {

// Seat masks of the map tables.
inline constexpr uint8_t B = 1, R = 2, G = 4, Y = 8;
constexpr bool hasSeat(uint8_t mask, const Seat& s) { return (mask >> (s.index - 1)) & 1; }

// Seats in play for the clock's highest-score rule and the start indicators.
inline int seatsInPlayCount(int count) {
  if (count == 1 || count == 4) return 4;
  if (count == 2 || count == 3) return count;
  return 0;
}

inline pg::Vec3 uniform(float v) { return {v, v, v}; }

// Waits until a scaled deadline measured from the routine's own start, so the
// steps do not drift by a frame each: the go step lands on the first frame at
// or after its nominal time.
inline pg::WaitAwaitable waitUntilScaled(pg::Time& t, double deadline) {
  return pg::waitUntil([&t, deadline] { return t.time() >= deadline - 1e-6; });
}

}  // namespace game::gc_detail
