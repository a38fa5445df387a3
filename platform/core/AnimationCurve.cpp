/*
 * Builds lists of keyframes sorted by time and reads values between them with cubic Hermite
 * interpolation. The constructors and the ready-made shapes all add their keys through addKey, and
 * the order it keeps is what lets evaluate find a segment by binary search.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace pg {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // With both tangents equal to the slope, the cubic is a straight line: (0, 1) to (2, 5) has
  // slope 2. Equal times use 0 and avoid a division by zero.
  float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}};
}

int AnimationCurve::addKey(Keyframe key) {
  if (!std::isfinite(key.time)) {
    logLine("AnimationCurve: key with a non-finite time dropped");
    return -1;
  }
  // After any keys at the same time, so keys given in order stay in order.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN fails every comparison, so without its own test it would leave the search below at end().
  // Together the two range tests ensure a key on either side.
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key whose time is beyond t; the segment is [i - 1, i].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (t - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. Flat keys (0, 0)
  // and (2, 10) at t = 0.5 give s = 0.25, h01 = 0.15625 and a value of 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace pg
