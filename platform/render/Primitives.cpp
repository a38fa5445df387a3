/*
 * Creates a scene object, places it relative to its parent and gives it a renderer on the shared
 * primitive mesh.
 */
#include "platform/render/Primitives.h"

namespace pg {

// Makes a new material per call, so recolouring one object leaves the others alone.
GameObject* createPrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent,
                            const PrimitiveSpec& desc) {
  return createPrimitive(scene, type, std::move(name), parent, desc, makeMaterial(desc.color, desc.shading));
}

// Colour and shading come from material; those in desc are not read.
GameObject* createPrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent,
                            const PrimitiveSpec& desc, std::shared_ptr<Material> material) {
  GameObject* o = scene.create(std::move(name), parent);
  o->transform().setLocalPosition(desc.position);
  o->transform().setLocalEulerAngles(desc.eulerAngles);
  o->transform().setLocalScale(desc.scale);
  o->addComponent<MeshRenderer>(Mesh::primitive(type), std::move(material));
  return o;
}

}  // namespace pg
