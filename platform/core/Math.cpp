/*
 * Implements the rotation, angle, smoothing and colour helpers. Rotations are built from
 * angle-axis turns and read back through a rotation matrix, so euler and eulerAngles must keep the
 * same axis order. Angles cross the interface in degrees and become radians only around the
 * trigonometric calls. Inputs without a direction, such as a zero axis, get a fixed answer instead
 * of a division by zero.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace pg {

Quat angleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return identityQuat();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat euler(Vec3 d) {
  // Applied Z, then X, then Y: q = qY * qX * qZ.
  return angleAxis(d.y, vec3::up) * angleAxis(d.x, vec3::right) * angleAxis(d.z, vec3::forward);
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder such as -1e-9 rounds to exactly 360, which has to
  // become 0 to stay inside [0, 360).
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 eulerAngles(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  // Rotation matrix columns; decomposition of R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  float sx = -m[2][1];  // -R(1,2)
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
    z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
  } else {
    // Gimbal lock: put everything into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vec3(wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-9f) return identityQuat();
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right.
    r = glm::cross(std::fabs(f.y) < 0.99f ? vec3::up : vec3::forward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative avoids the long
  // way round.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  float len = glm::length(r);
  return len < 1e-12f ? identityQuat() : r / len;
}

float angleBetween(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

float angleBetween(Vec3 a, Vec3 b) {
  float den = glm::length(a) * glm::length(b);
  if (den < 1e-15f) return 0;
  float c = std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float a = angleBetween(from, to);
  float s = glm::dot(axis, glm::cross(from, to));
  return s < 0 ? -a : a;
}

// Floor makes negative input wrap upwards: repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding at the ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // Returning the target itself avoids overshoot and the division by a zero length.
  if (len <= maxDelta || len < 1e-12f) return target;
  return current + d / len * maxDelta;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Polynomial approximation of exp(-x), the decay of a critically damped spring over dt.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  // The spring aims at a point no further away than maxChange, which limits the speed; the real
  // target stays in original.
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the step has passed the real target: it then stops there with zero velocity instead
  // of swinging back.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0;
  }
  return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  // Component-wise is close enough for cameras and keeps the maths simple.
  Vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
  return out;
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
  float len = glm::length(v);
  if (len > maxLength && len > 0) return v / len * maxLength;
  return v;
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
  float n2 = glm::dot(normal, normal);
  if (n2 < 1e-15f) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace pg
