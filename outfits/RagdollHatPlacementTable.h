#pragma once
// Where each hat sits under a ragdoll's hat point, by hat number. The values
// were tuned against the hat point's world scale (kHatPointWorldScale), so the
// rigs are built to that scale rather than the table to the rigs.
#include <array>

#include "platform/core/Math.h"

namespace game {

struct RagdollHatPlacement {
  pg::Vec3 localPosition;
  bool setsScale = false;  // otherwise the copy keeps the source's world size
  pg::Vec3 localScale{1, 1, 1};
};

inline constexpr int kHatCount = 20;  // hat numbers 0 (none) to 19

// Row k-1 is hat k; the rotation is the identity for every row.
inline constexpr std::array<RagdollHatPlacement, kHatCount - 1> RagdollHatPlacementTable{{
    {{0, 0.01587f, -0.00127f}},
    {{0, 0.0148f, 0}},
    {{-0.0019f, 0.0151f, -0.0024f}},
    {{-0.00075f, 0.0143f, -0.0022f}},
    {{0.001f, -0.0319f, 0.0001f}},
    {{0, 0.01446f, -0.00283f}},
    {{0, 0.00808f, -0.00167f}},
    {{0, 0.01481f, -0.00268f}},
    {{0, 0.0056f, 0}, true, {-0.02f, 0.02f, 0.02f}},
    {{0, 0.00944f, 0.01109f}},
    {{0, 0.0146f, -0.0004f}},
    {{0, 0.01507f, 0}},
    {{0, 0.01501f, -0.00135f}},
    {{0, 0.01344f, -0.00111f}},
    {{0, 0.015f, -0.002f}},
    {{0, 0.0146f, -0.0011f}},
    {{0, 0.0261f, -0.0015f}},
    {{0, 0, 0}},
    {{0, 0.0158f, 0.0004f}},
}};

// The hat point's world scale: row 1 then lands on the crown of a head of
// radius 0.21 (0.01587 x 13.2).
inline constexpr float kHatPointWorldScale = 13.2f;

// Hat k's row, or null for "no hat" (0 and every value outside 1-19).
constexpr const RagdollHatPlacement* ragdollHatPlacement(int hat) {
  return hat >= 1 && hat < kHatCount ? &RagdollHatPlacementTable[static_cast<size_t>(hat - 1)] : nullptr;
}

}  // namespace game
