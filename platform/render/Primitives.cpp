#include "platform/render/Primitives.h"

namespace pg {

GameObject* createPrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent,
                            const PrimitiveSpec& spec) {
  return createPrimitive(scene, type, std::move(name), parent, spec, makeMaterial(spec.color, spec.shading));
}

GameObject* createPrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent,
                            const PrimitiveSpec& spec, std::shared_ptr<Material> material) {
  GameObject* o = scene.create(std::move(name), parent);
  o->transform().setLocalPosition(spec.position);
  o->transform().setLocalEulerAngles(spec.eulerAngles);
  o->transform().setLocalScale(spec.scale);
  o->addComponent<MeshRenderer>(Mesh::primitive(type), std::move(material));
  return o;
}

}  // namespace pg
