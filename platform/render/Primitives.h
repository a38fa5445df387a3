#pragma once
// Objects made of one primitive mesh with a coloured material: floors, props
// and the body parts of characters. Colliders are the physics module's business.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace pg {

struct PrimitiveSpec {
  Vec3 position{0, 0, 0};  // local to the parent
  Vec3 scale{1, 1, 1};
  Vec3 eulerAngles{0, 0, 0};
  Color color = Color::white();
  Shading shading = Shading::Lit;
};

GameObject* createPrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent = nullptr,
                            const PrimitiveSpec& desc = {});
// The same with a shared material (many props of one colour).
GameObject* createPrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent,
                            const PrimitiveSpec& desc, std::shared_ptr<Material> material);

}  // namespace pg
