#pragma once
// Where a camera of fixed rotation and view angle stands so that a group of
// points shows inside a window of its view, as close as that allows.
#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace pg {

// A part of the view, in fractions of its width and height from the bottom left.
struct FramingWindow {
  float left = 0, right = 1, bottom = 0, top = 1;
};

struct FramingLens {
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float aspect = 16.0f / 9.0f;
};

// The position from which every point lies inside the window, with the camera
// moved as far forward as the points allow but never nearer than minDistance
// (along its forward axis) to any of them. Where the window is not filled on
// one axis the group sits in its middle on that axis. Empty for no points or a
// window or lens with no area.
std::optional<Vec3> framingPosition(const FramingLens& lens, FramingWindow window, std::span<const Vec3> points,
                                    float minDistance);

// Where the point shows, seen from the position: its viewport fractions
// (x, y, from the bottom left) and its depth along the view (z; not above 0: behind).
Vec3 viewportPoint(const FramingLens& lens, Vec3 position, Vec3 point);

// True when every point, seen from the position, lies in front of the camera and inside the window.
bool framesAll(const FramingLens& lens, FramingWindow window, std::span<const Vec3> points, Vec3 position);

}  // namespace pg
