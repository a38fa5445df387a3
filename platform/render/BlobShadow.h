#pragma once
// A soft dark disc on the floor under an object: the cheap shadow that tells
// where a jumping body will land. The floor is the highest top of the other
// renderers below the object (its own hierarchy aside); without one, floorHeight.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pg {

class BlobShadow : public Behaviour {
 public:
  PG_COMPONENT(BlobShadow)

  float radius = 0.6f;
  float opacity = 0.45f;
  // Shrinks and fades with height above the floor, gone at this height.
  float fadeHeight = 8;
  float floorHeight = 0;
  bool findFloor = true;
  uint32_t floorLayers = 0xFFFFFFFFu;  // layers whose renderers count as floor
  Vec3 offset{0, 0, 0};                // from the object, in world space

  struct Placement {
    Vec3 position;  // on the floor, slightly above it
    float radius;
    float opacity;
  };
  // Where the disc goes this frame; nothing when it is too high to show.
  std::optional<Placement> placement() const;
};

}  // namespace pg
