#pragma once
// Where each hat sits under a figure's neck bone ("Neck_jnt"), by hat number,
// for the three figure hat sets. The rigs are built to the table: each neck
// bone's local -x points up the neck, so the quarter turn about z stands the
// hat upright, and the bone's world scale puts row 1 on the crown.
#include <array>

#include "platform/core/Math.h"

namespace game {

struct HatPlacement {
  pg::Vec3 localPosition;
  bool setsScale = false;  // otherwise the copy keeps the size its re-parenting gave it
  pg::Vec3 localScale{1, 1, 1};
};

// Every row's local rotation, in degrees.
inline constexpr pg::Vec3 kFigureHatEulerAngles{0, 0, 90};

// Row k-1 is hat k.
inline constexpr std::array<HatPlacement, 19> HatPlacementTable{{
    {{-0.845f, 0, 0}},
    {{-0.845f, 0, 0}},
    {{-0.758f, -0.117f, 0.004f}},
    {{-0.758f, 0.01f, 0.002f}},
    {{1.697f, -0.049f, -0.066f}},
    {{-0.843f, 0.011f, 0.015f}},
    {{-0.445f, 0.028f, 0.008f}},
    {{-0.807f, 0.01f, 0.002f}},
    // Mirrored on x, and x is not quite the others' magnitude.
    {{-0.037f, 0.011f, 0.007f}, true, {-0.9799442f, 0.979945f, 0.979945f}},
    {{-0.3f, 0.004f, 0.626f}},
    {{-0.785f, 0, 0}},
    {{-0.963f, 0, 0}},
    {{-0.818f, 0, 0}},
    {{-0.785f, 0, 0}},
    {{-0.785f, 0, 0}},
    {{-0.845f, 0, 0}},
    {{-1.538f, 0, 0}},
    {{0, 0, 0}},
    {{-0.746f, 0, 0.359f}},
}};

// The neck bone's world scale the rigs are built to: row 1 then lands on the
// crown of a figure whose head top is 0.45 above its neck (0.845 x 0.533).
inline constexpr float kNeckBoneWorldScale = 0.533f;

// Hat k's row, or null for "no hat" (0 and every value outside 1-19).
constexpr const HatPlacement* hatPlacement(int hat) {
  return hat >= 1 && hat <= static_cast<int>(HatPlacementTable.size())
             ? &HatPlacementTable[static_cast<size_t>(hat - 1)]
             : nullptr;
}

}  // namespace game
