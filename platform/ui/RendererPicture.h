#pragma once
// A canvas picture of what a 3D renderer wears. Each frame, after the
// frame's changes and before drawing, the Sprite on this object takes the
// main texture of the renderer's material (its own, shared, or its skin's),
// so a scene drawn on the canvas shows a figure's outfit as it is now.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {

class Renderer;

class RendererPicture : public Behaviour {
 public:
  PG_COMPONENT(RendererPicture)
  Ref<Renderer> renderer;

  void lateUpdate() override;
  void remapReferences(const CloneMap& map) override { map.remap(renderer); }
};

}  // namespace pg
