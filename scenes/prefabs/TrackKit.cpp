/*
 * Turns a closed list of centre-line points into a circuit that can be measured and drawn.
 * stadiumLoop and ringLoop make the points, TrackLoop records the distance to each, and its at()
 * turns a fraction of the lap into a position and heading. buildTrack lays the road from point to
 * point, then places curbs, dashes and the start strip by fraction, so their spacing follows
 * distance rather than the points. Lengths and headings ignore height.
 */
#include "scenes/prefabs/TrackKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Primitives.h"

namespace scenes {

namespace {

// Stacked a few millimetres apart so the road, its markings and the curbs
// never fight for the same depth.
constexpr float kRoadY = 0.012f, kMarkY = 0.02f, kCurbY = 0.03f;
constexpr float kCurbPiece = 1.2f, kDash = 1.4f, kDashGap = 1.6f;

pg::Vec3 flat(pg::Vec3 v) { return {v.x, 0, v.z}; }

// A flat box from a to b on the ground, `wide` across and `high` tall.
void strip(pg::Scene& s, const char* name, pg::GameObject* parent, pg::Vec3 a, pg::Vec3 b, float wide, float high,
           float y, pg::Color colour) {
  const pg::Vec3 d = flat(b - a);
  const float len = glm::length(d);
  // Ends this close together give no usable direction for the yaw.
  if (len < 1e-4f) return;
  const float yaw = std::atan2(d.x, d.z) * pg::kRad2Deg;
  pg::createPrimitive(s, pg::PrimitiveType::Box, name, parent,
                      {.position = (a + b) * 0.5f + pg::Vec3(0, y + high * 0.5f, 0),
                       .scale = {wide, high, len},
                       .eulerAngles = {0, yaw, 0},
                       .color = colour});
}

}  // namespace

float TrackPlace::yaw() const { return std::atan2(forward.x, forward.z) * pg::kRad2Deg; }

// Up cross forward points right: travel along +z gives +x. A negative offset goes left, and
// forward must be unit length or the offset is scaled.
pg::Vec3 TrackPlace::side(float offset) const { return at + glm::cross(pg::vec3::up, forward) * offset; }

// The modulo adds the closing stretch from the last point to the first. A square of side 10 gives
// starts 0, 10, 20, 30 and length 40; the starts never decrease, which the binary search in at()
// relies on.
TrackLoop::TrackLoop(std::vector<pg::Vec3> points) : points_(std::move(points)) {
  for (size_t i = 0; i < points_.size(); ++i) {
    startOf_.push_back(length_);
    length_ += glm::length(flat(points_[(i + 1) % points_.size()] - points_[i]));
  }
}

TrackPlace TrackLoop::at(float fraction) const {
  if (points_.size() < 2 || length_ <= 0) return {points_.empty() ? pg::Vec3(0) : points_[0], pg::vec3::forward};
  // Taking off the floor wraps negatives as well: -0.25 becomes 0.75 of the lap.
  float d = (fraction - std::floor(fraction)) * length_;
  // The first start beyond d is one past the wanted stretch. On the square above, d = 25 finds 30,
  // steps back to index 2 and gives t = 0.5.
  size_t i = std::upper_bound(startOf_.begin(), startOf_.end(), d) - startOf_.begin() - 1;
  i = std::min(i, points_.size() - 1);
  const pg::Vec3 a = points_[i], b = points_[(i + 1) % points_.size()];
  const float seg = glm::length(flat(b - a));
  const float t = seg > 0 ? (d - startOf_[i]) / seg : 0;
  const pg::Vec3 dir = seg > 0 ? flat(b - a) / seg : pg::vec3::forward;
  return {a + (b - a) * t, dir};
}

TrackLoop stadiumLoop(pg::Vec3 centre, float halfStraight, float radius, int pointsPerBend) {
  std::vector<pg::Vec3> pts;
  const int n = std::max(2, pointsPerBend);
  // Near straight from its middle toward -x, the west bend, the far straight
  // toward +x, the east bend and back to the middle.
  pts.push_back(centre + pg::Vec3(0, 0, radius));
  // Both ends of the half turn are included, so the straights need no points of their own. With
  // halfStraight 20 and radius 10 this bend runs from (-20, 10) through (-30, 0) to (-20, -10) in
  // x and z.
  for (int k = 0; k <= n; ++k) {
    const float a = pg::kPi * 0.5f + pg::kPi * static_cast<float>(k) / n;
    pts.push_back(centre + pg::Vec3(-halfStraight + radius * std::cos(a), 0, radius * std::sin(a)));
  }
  for (int k = 0; k <= n; ++k) {
    const float a = -pg::kPi * 0.5f + pg::kPi * static_cast<float>(k) / n;
    pts.push_back(centre + pg::Vec3(halfStraight + radius * std::cos(a), 0, radius * std::sin(a)));
  }
  return TrackLoop(std::move(pts));
}

TrackLoop ringLoop(pg::Vec3 centre, float radius, int points) {
  std::vector<pg::Vec3> pts;
  // Fewer than eight points are raised to eight. The loop stops short of the full turn, which
  // would repeat the first point.
  const int n = std::max(8, points);
  for (int k = 0; k < n; ++k) {
    const float a = 2 * pg::kPi * static_cast<float>(k) / n;
    pts.push_back(centre + pg::Vec3(radius * std::cos(a), 0, radius * std::sin(a)));
  }
  return TrackLoop(std::move(pts));
}

pg::GameObject* buildTrack(pg::Scene& s, const std::string& name, const TrackLoop& loop, const TrackLook& look) {
  auto* root = s.create(name);
  const auto& pts = loop.points();
  const size_t n = pts.size();
  if (n < 2) return root;
  const float half = look.width * 0.5f;

  for (size_t i = 0; i < n; ++i) {
    const pg::Vec3 a = pts[i], b = pts[(i + 1) % n];
    // Overlapping each joint by half a width hides the wedge a bend leaves.
    const pg::Vec3 dir = glm::length(flat(b - a)) > 0 ? glm::normalize(flat(b - a)) : pg::vec3::forward;
    // At width 6 each end runs 1.05 past its point.
    strip(s, "Road", root, a - dir * (half * 0.35f), b + dir * (half * 0.35f), look.width, 0.01f, kRoadY,
          look.road);
    // The disc lies at 0.021, just under the strips' top at 0.022, so it shows only where the
    // strips leave a gap.
    pg::createPrimitive(s, pg::PrimitiveType::Disc, "RoadJoint", root,
                        {.position = a + pg::Vec3(0, kRoadY + 0.009f, 0), .scale = {look.width, 1, look.width},
                         .color = look.road});
  }

  // Curbs in alternating colours along both edges, and the dashed lane line.
  const float curbOffset = half + look.curbWidth * 0.5f - 0.05f;
  // The count is rounded down and the pieces stretched to fit: a lap of 100 gets 83 of about 1.205
  // each.
  const int curbPieces = std::max(4, static_cast<int>(loop.length() / kCurbPiece));
  for (int side : {-1, 1})
    for (int k = 0; k < curbPieces; ++k) {
      const TrackPlace p0 = loop.at(static_cast<float>(k) / curbPieces);
      // For the last piece the fraction is 1, which wraps to the start and closes the curb.
      const TrackPlace p1 = loop.at(static_cast<float>(k + 1) / curbPieces);
      // With the default look the curb's middle is 3.3 out and its inner edge 2.95, so it overlaps
      // the road by 0.05.
      strip(s, "Curb", root, p0.side(side * curbOffset), p1.side(side * curbOffset), look.curbWidth, 0.08f, kCurbY,
            k % 2 ? look.curbA : look.curbB);
    }
  if (look.laneLine) {
    const int dashes = static_cast<int>(loop.length() / (kDash + kDashGap));
    // Starts at 1 to leave the start strip free of a dash. A lap too short for two dashes draws
    // none.
    for (int k = 1; k < dashes; ++k) {
      const float from = static_cast<float>(k) / dashes;
      const float to = from + kDash / loop.length();
      strip(s, "LaneDash", root, loop.at(from).at, loop.at(to).at, 0.18f, 0.005f, kMarkY, look.lane);
    }
  }

  // The start and finish strip: two rows of black and white squares across the road.
  const TrackPlace start = loop.at(0);
  constexpr int kSquares = 8;
  const float square = look.width / kSquares;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < kSquares; ++k) {
      // At width 6 the squares are 0.75 wide with centres from -2.625 to 2.625. The rows sit half
      // a square behind and ahead of the start, so the strip straddles it.
      const pg::Vec3 c = start.side(-half + square * (k + 0.5f)) + start.forward * (square * (row - 0.5f));
      pg::createPrimitive(s, pg::PrimitiveType::Box, "FinishSquare", root,
                          {.position = c + pg::Vec3(0, kMarkY + 0.003f, 0), .scale = {square, 0.006f, square},
                           .eulerAngles = {0, start.yaw(), 0},
                           .color = (k + row) % 2 ? pg::Color(0.08f, 0.08f, 0.08f) : pg::Color(0.97f, 0.97f, 0.97f),
                           .shading = pg::Shading::Unlit});
    }
  return root;
}

}  // namespace scenes
