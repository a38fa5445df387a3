#pragma once
// Lights and the scene-wide ambient term. The window shades with the first
// active directional light (it shines along its object's forward) plus ambient.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace pg {

enum class LightType { Directional, Point };

class Light : public Behaviour {
 public:
  PG_COMPONENT(Light)
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  // point lights

  // The direction the light travels, in world space.
  Vec3 direction() const;
  // The first active, enabled directional light, or null.
  static Light* mainDirectional(const Scene& scene);
};

// Per-scene drawing settings.
class RenderSettings : public SceneSystem {
 public:
  explicit RenderSettings(Scene&) {}
  // Hemisphere ambient: the sky's colour lights faces turned up, the ground's those turned down.
  Color ambientSky = Color(0.55f, 0.58f, 0.65f);
  Color ambientGround = Color(0.30f, 0.28f, 0.26f);
  // Used when the scene has no directional light.
  Vec3 defaultLightDirection = glm::normalize(Vec3(0.3f, -1.0f, 0.45f));
  bool fog = false;
  Color fogColor = Color(0.7f, 0.75f, 0.8f);
  float fogStart = 40, fogEnd = 150;
};

}  // namespace pg
