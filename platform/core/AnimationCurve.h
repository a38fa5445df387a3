#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite segments.
// Tweens use one as a custom ease; UI and game code use them for rise and
// fade shapes set on their templates.
#include <initializer_list>
#include <vector>

namespace pg {

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per unit of time) arriving at and leaving the key. An
  // infinite tangent holds the earlier key's value over the segment (a step).
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // The same value from t0 to t1.
  static AnimationCurve constant(float t0, float t1, float value);
  // Flat tangents at both ends: starts and ends gently.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  // Before the first key and after the last the end values hold. An empty
  // curve reads 0; a NaN time reads the first key's value.
  float evaluate(float time) const;

  // Keeps the keys ordered by time; returns the new key's index, or -1 for a
  // key with a non-finite time (logged and dropped).
  int addKey(Keyframe key);
  int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
  void clear() { keys_.clear(); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace pg
