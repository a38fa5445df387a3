/*
 * Finds the floor under the object and turns the height above it into the disc's place, size and
 * opacity. It changes nothing, so each call searches the renderers afresh.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace pg {

std::optional<BlobShadow::Placement> BlobShadow::placement() const {
  Vec3 at = transform().position() + offset;
  float floor = floorHeight;
  if (findFloor) {
    const Transform* ownRoot = &transform();
    while (ownRoot->parent()) ownRoot = ownRoot->parent();
    bool found = false;
    float best = floorHeight;
    for (MeshRenderer* r : scene().findComponents<MeshRenderer>()) {
      if (!r->isVisible() || !r->mesh || !(floorLayers & (1u << r->gameObject().layer()))) continue;
      // Without this the object's own meshes, or those of its parents and siblings, could count as
      // its floor.
      if (r->transform().isChildOf(ownRoot) || &r->transform() == ownRoot) continue;
      Bounds b = r->worldBounds();
      if (at.x < b.min.x || at.x > b.max.x || at.z < b.min.z || at.z > b.max.z) continue;
      if (b.max.y > at.y + 0.05f) continue;  // above us or around us: a wall, not a floor
      if (!found || b.max.y > best) best = b.max.y;
      found = true;
    }
    if (found) floor = best;
  }
  float height = at.y - floor;
  if (height < 0 || (fadeHeight > 0 && height >= fadeHeight)) return std::nullopt;
  float k = fadeHeight > 0 ? 1 - height / fadeHeight : 1;
  // With the default fields and a height of 4, k is 0.5: radius 0.6 * 0.8 = 0.48, opacity 0.225.
  return Placement{{at.x, floor + 0.02f, at.z}, radius * (0.6f + 0.4f * k), std::clamp(opacity, 0.0f, 1.0f) * k};
}

}  // namespace pg
