/*
 * Builds a smooth curve through given points and finds positions on it by distance travelled. The
 * constructor samples the segments into a cumulative length table; pointAt searches that table and
 * turns the entry found back into a segment and parameter for evaluate.
 */
#include "platform/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace pg {

// Point i lands at table entry i * samples_, which percentOfPoint relies on: 3 points with 10
// samples give 21 entries, with point 1 at entry 10.
CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int samplesPerSegment)
    : points_(std::move(points)), samples_(std::max(1, samplesPerSegment)) {
  int segments = segmentCount();
  if (segments == 0) return;
  lengths_.reserve(static_cast<size_t>(segments) * samples_ + 1);
  lengths_.push_back(0);
  Vec3 prev = points_.front();
  float total = 0;
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= samples_; ++k) {
      // The last sample of a segment is its end point exactly.
      Vec3 p = k == samples_ ? points_[s + 1] : evaluate(s, static_cast<float>(k) / samples_);
      total += glm::length(p - prev);
      lengths_.push_back(total);
      prev = p;
    }
}

// The segment is clamped but u is not. With just two points the mirrored ends cancel the higher
// terms and leave a straight line.
Vec3 CatmullRomPath::evaluate(int segment, float u) const {
  if (points_.empty()) return vec3::zero;
  if (points_.size() == 1) return points_.front();
  int n = static_cast<int>(points_.size());
  segment = std::clamp(segment, 0, n - 2);
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  // Phantom end points mirror the neighbour, so the curve leaves and arrives
  // heading along its first and last chords.
  Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  Vec3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

float CatmullRomPath::percentOfPoint(int index) const {
  if (lengths_.empty() || length() <= 0) return 0;
  index = std::clamp(index, 0, static_cast<int>(points_.size()) - 1);
  return lengths_[static_cast<size_t>(index) * samples_] / length();
}

Vec3 CatmullRomPath::pointAt(float percent) const {
  if (points_.empty()) return vec3::zero;
  if (lengths_.empty() || !(length() > 0)) return points_.front();
  if (!(percent > 0)) return points_.front();  // also NaN
  if (percent >= 1) return points_.back();
  float target = percent * length();
  // The table entry at or before the target length.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  // The table starts at 0 and the target is not negative, so upper_bound never returns the first
  // entry and the subtraction cannot wrap.
  size_t j = static_cast<size_t>(it - lengths_.begin()) - 1;
  if (j + 1 >= lengths_.size()) return points_.back();
  float span = lengths_[j + 1] - lengths_[j];
  float f = span > 0 ? (target - lengths_[j]) / span : 0;
  // Position in segment units: with 10 samples, j = 13 and f = 0.5 give 1.35, hence segment 1 at u
  // = 0.35.
  float global = (static_cast<float>(j) + f) / samples_;
  int segment = std::min(static_cast<int>(j) / samples_, segmentCount() - 1);
  float u = std::clamp(global - static_cast<float>(segment), 0.0f, 1.0f);
  return evaluate(segment, u);
}

}  // namespace pg
