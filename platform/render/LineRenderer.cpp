/*
 * Edits a line's points with bounds checks, and derives from them what gets drawn: a world-space
 * copy of the points, plus width and colour blended from start to end.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pg {

void LineRenderer::setPositionCount(int n) {
  if (n < 0) {
    logLine("LineRenderer on '", gameObject().name, "': position count ", n, " ignored");
    return;
  }
  // Repeating the last point gives the added stretch no length until setPosition moves it: {A, B}
  // grown to 4 becomes {A, B, B, B}.
  Vec3 fill = positions.empty() ? Vec3(0) : positions.back();
  positions.resize(static_cast<size_t>(n), fill);
}

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    logLine("LineRenderer on '", gameObject().name, "': no position ", index, " of ", positionCount());
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0);
  return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
  std::vector<Vec3> out = positions;
  if (!useWorldSpace) {
    Mat4 m = transform().localToWorldMatrix();
    for (auto& p : out) p = Vec3(m * Vec4(p, 1.0f));
  }
  // The closing point goes on the copy, so positionCount() is unchanged; two points would only
  // retrace themselves.
  if (loop && out.size() > 2) out.push_back(out.front());
  return out;
}

float LineRenderer::widthAt(float t) const { return lerp(startWidth, endWidth, t) * widthMultiplier; }

Color LineRenderer::colorAt(float t) const { return lerp(startColor, endColor, t); }

}  // namespace pg
