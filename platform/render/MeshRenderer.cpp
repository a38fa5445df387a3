/*
 * Decides which material and world box a renderer is drawn with; an unset material is looked up
 * through the parents each time rather than stored.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace pg {

Material& Renderer::material() {
  if (!owns_) {
    // Without a shared material the copy starts from the skin's, and later changes of the skin no
    // longer reach this renderer.
    const Material* from = shared_ ? shared_.get() : drawMaterial();
    shared_ = from ? std::make_shared<Material>(*from) : std::make_shared<Material>();
    shared_->name += " (Instance)";
    owns_ = true;
  }
  return *shared_;
}

const Material* Renderer::drawMaterial() const {
  if (shared_) return shared_.get();
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* skin = t->gameObject().getComponent<SkinnedMeshRenderer>())
      if (skin->sharedMaterial()) return skin->sharedMaterial().get();
  return nullptr;
}

Bounds MeshRenderer::worldBounds() const {
  Mat4 m = transform().localToWorldMatrix();
  if (!mesh || mesh->vertices.empty()) {
    Vec3 p = Vec3(m[3]);
    return {p, p};
  }
  return mesh->bounds().transformed(m);
}

}  // namespace pg
