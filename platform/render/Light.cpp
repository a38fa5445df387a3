/*
 * Reads a light's direction from its object's transform and picks the first enabled directional
 * light for shading the scene.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"

namespace pg {

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::mainDirectional(const Scene& scene) {
  for (Light* l : scene.findComponents<Light>())
    if (l->enabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

}  // namespace pg
