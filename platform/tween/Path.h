#pragma once
// A Catmull-Rom curve through a list of points, walked at constant speed
// through a table of arc lengths sampled per segment.
#include <vector>

#include "platform/core/Math.h"

namespace pg {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // samplesPerSegment below 1 is taken as 1.
  explicit CatmullRomPath(std::vector<Vec3> points, int samplesPerSegment = 10);

  const std::vector<Vec3>& points() const { return points_; }
  int segmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
  // Length of the sampled curve.
  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }

  // Point at a fraction of the length; fractions outside [0, 1] clamp. An
  // empty path gives the origin.
  Vec3 pointAt(float percent) const;
  // Fraction of the length at which the curve passes point i.
  float percentOfPoint(int index) const;
  // The curve by segment parameter: segment i runs from point i to i + 1.
  Vec3 evaluate(int segment, float u) const;

 private:
  std::vector<Vec3> points_;
  int samples_ = 10;
  std::vector<float> lengths_;  // cumulative, samples_ entries per segment plus one
};

}  // namespace pg
