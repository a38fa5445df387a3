/*
 * Copies the texture afresh on each late update; a renderer without a material clears the sprite's
 * texture, and a missing sprite or renderer changes nothing.
 */
#include "platform/ui/RendererPicture.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Sprite.h"

namespace pg {

void RendererPicture::lateUpdate() {
  auto* sprite = gameObject().getComponent<Sprite>();
  const Renderer* r = renderer.get();
  if (!sprite || !r) return;
  const Material* m = r->drawMaterial();
  sprite->texture = m ? m->mainTexture : nullptr;
}

}  // namespace pg
