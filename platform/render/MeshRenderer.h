#pragma once
// Components that put a mesh on screen. They hold state only; the window
// build draws them, so a scene with renderers runs the same headless.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pg {

class Renderer : public Behaviour {
 public:
  Renderer() = default;
  // A copy shares the original's material, as a copied object does, and makes
  // its own again only when asked through material().
  Renderer(const Renderer& o) : Behaviour(o), castShadow(o.castShadow), sortingOrder(o.sortingOrder), shared_(o.shared_) {}

  // The material as shared with other renderers; may be null (see SkinnedMeshRenderer).
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void setSharedMaterial(std::shared_ptr<Material> m) {
    shared_ = std::move(m);
    owns_ = false;
  }
  // This renderer's own material: copied from the shared one on first use, so
  // a colour change touches this renderer only.
  Material& material();
  bool ownsMaterial() const { return owns_; }

  // Enabled, and its object is active in the hierarchy.
  bool isVisible() const { return enabled() && gameObject().activeInHierarchy(); }
  // The material the window draws with: own, shared, or the skin's above it.
  const Material* drawMaterial() const;

  bool castShadow = true;
  int sortingOrder = 0;

 private:
  std::shared_ptr<Material> shared_;
  bool owns_ = false;
};

class MeshRenderer : public Renderer {
 public:
  PG_COMPONENT(MeshRenderer)
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat = nullptr) : mesh(std::move(m)) {
    if (mat) setSharedMaterial(std::move(mat));
  }
  std::shared_ptr<const Mesh> mesh;

  // The mesh's bounds in world space (empty bounds at the object without a mesh).
  Bounds worldBounds() const;
};

// A character's skin. Rigid parts hang on the bone objects below it; a part
// renderer without a material of its own wears the skin's, so swapping the
// skin's texture or colour dresses the whole body.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  PG_COMPONENT(SkinnedMeshRenderer)
  using MeshRenderer::MeshRenderer;
};

}  // namespace pg
