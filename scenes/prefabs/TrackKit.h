#pragma once
// A closed circuit built from a list of centre-line points: the road, curbs
// on both edges, a dashed lane line, a chequered start and finish strip, and
// the places along it where gates and the start grid go.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

struct TrackPlace {
  pg::Vec3 at;
  pg::Vec3 forward;  // unit, along the direction of travel, on the ground
  float yaw() const;  // degrees, the yaw that faces `forward`
  pg::Vec3 side(float offset) const;  // `offset` to the right of travel, on the ground
};

// The centre line, closed from the last point back to the first, in the
// direction of travel.
class TrackLoop {
 public:
  explicit TrackLoop(std::vector<pg::Vec3> points);
  float length() const { return length_; }
  // The place `fraction` of the length past the first point; any real wraps round.
  TrackPlace at(float fraction) const;
  const std::vector<pg::Vec3>& points() const { return points_; }

 private:
  std::vector<pg::Vec3> points_;
  std::vector<float> startOf_;  // distance from the first point to each point
  float length_ = 0;
};

// Two straights along x joined by half circles; the first point is the middle
// of the near (+z) straight, travel runs toward -x there.
TrackLoop stadiumLoop(pg::Vec3 centre, float halfStraight, float radius, int pointsPerBend = 10);

// A circle round `centre`, counter-clockwise seen from above, from its +x point.
TrackLoop ringLoop(pg::Vec3 centre, float radius, int points = 48);

struct TrackLook {
  float width = 6;
  pg::Color road = pg::Color(0.27f, 0.27f, 0.3f);
  pg::Color curbA = pg::Color(0.85f, 0.12f, 0.1f);
  pg::Color curbB = pg::Color(0.95f, 0.95f, 0.95f);
  pg::Color lane = pg::Color(0.95f, 0.95f, 0.9f);
  float curbWidth = 0.7f;
  bool laneLine = true;
};

// Draws the circuit under one parent object `name` (visual only, no colliders),
// and the start strip at fraction 0.
pg::GameObject* buildTrack(pg::Scene& s, const std::string& name, const TrackLoop& loop, const TrackLook& look);

}  // namespace scenes
