#pragma once
// A line through points, drawn as a flat band that turns to face the camera.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace pg {

class LineRenderer : public Behaviour {
 public:
  PG_COMPONENT(LineRenderer)

  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;  // otherwise the points follow the object
  bool loop = false;          // joins the last point to the first
  std::shared_ptr<Material> material;  // optional: its colour tints and its texture runs along the line

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point (or the origin), shrinks from the end.
  void setPositionCount(int n);
  // Out-of-range indices are logged and ignored.
  void setPosition(int index, Vec3 p);
  Vec3 getPosition(int index) const;
  void setPositions(std::vector<Vec3> p) { positions = std::move(p); }

  // The points in world space as the window draws them.
  std::vector<Vec3> worldPositions() const;
  // Width and colour at a fraction 0..1 along the line.
  float widthAt(float t) const;
  Color colorAt(float t) const;
};

}  // namespace pg
