#include "platform/render/GroupFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pg {

namespace {

// One screen axis: the camera's offset along it and the forward move it allows.
// With p the point's coordinate on the axis, z its depth and the window at
// slopes [lo, hi] (the tangents of its edges), the point is inside when
// lo * (z - d) <= p - a <= hi * (z - d) for the camera at offset a, forward d.
struct Axis {
  float lo, hi;
  float needHi = -std::numeric_limits<float>::infinity();  // max over points of p - hi z
  float needLo = std::numeric_limits<float>::infinity();   // min over points of p - lo z

  void add(float p, float z) {
    needHi = std::max(needHi, p - hi * z);
    needLo = std::min(needLo, p - lo * z);
  }
  // The furthest forward move that still fits every point: a - hi d >= needHi and a - lo d <= needLo.
  float maxForward() const { return (needLo - needHi) / (hi - lo); }
  // The offset, given the forward move, half way between the two edges' needs.
  float offset(float d) const { return 0.5f * ((needHi + hi * d) + (needLo + lo * d)); }
};

}  // namespace

std::optional<Vec3> framingPosition(const FramingLens& lens, FramingWindow window, std::span<const Vec3> points,
                                    float minDistance) {
  if (points.empty() || !(window.right > window.left) || !(window.top > window.bottom) || !(lens.aspect > 0))
    return std::nullopt;
  const float fov = std::clamp(lens.fieldOfView, 1.0f, 170.0f);
  const float ty = std::tan(fov * 0.5f * kDeg2Rad), tx = ty * lens.aspect;
  const Vec3 right = lens.rotation * vec3::right, up = lens.rotation * vec3::up, forward = lens.rotation * vec3::forward;
  Axis x{tx * (2 * window.left - 1), tx * (2 * window.right - 1)};
  Axis y{ty * (2 * window.bottom - 1), ty * (2 * window.top - 1)};
  float nearest = std::numeric_limits<float>::infinity();
  for (const Vec3& p : points) {
    const float z = glm::dot(p, forward);
    x.add(glm::dot(p, right), z);
    y.add(glm::dot(p, up), z);
    nearest = std::min(nearest, z);
  }
  if (!std::isfinite(nearest) || !std::isfinite(x.needHi) || !std::isfinite(y.needHi)) return std::nullopt;
  const float d = std::min({x.maxForward(), y.maxForward(), nearest - minDistance});
  return right * x.offset(d) + up * y.offset(d) + forward * d;
}

Vec3 viewportPoint(const FramingLens& lens, Vec3 position, Vec3 point) {
  const float fov = std::clamp(lens.fieldOfView, 1.0f, 170.0f);
  const float ty = std::tan(fov * 0.5f * kDeg2Rad), tx = ty * lens.aspect;
  const Vec3 e = glm::inverse(lens.rotation) * (point - position);
  if (!(e.z > 0)) return {0, 0, e.z};
  return {0.5f * (e.x / (e.z * tx) + 1), 0.5f * (e.y / (e.z * ty) + 1), e.z};
}

bool framesAll(const FramingLens& lens, FramingWindow window, std::span<const Vec3> points, Vec3 position) {
  for (const Vec3& p : points) {
    const Vec3 v = viewportPoint(lens, position, p);
    if (!(v.z > 0)) return false;
    // A framed group touches the window's edges; rounding must not push it out.
    constexpr float kSlack = 1e-4f;
    if (v.x < window.left - kSlack || v.x > window.right + kSlack || v.y < window.bottom - kSlack ||
        v.y > window.top + kSlack)
      return false;
  }
  return true;
}

}  // namespace pg
