#pragma once
// How a surface is drawn: colour, an optional texture with offset and scale,
// and the shading model. Renderers share materials until one asks for its own.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace pg {

class Texture2D;

enum class Shading {
  Lit,          // diffuse light from the scene's directional light plus ambient
  Unlit,        // colour (and texture) as is
  Transparent,  // unlit, blended by alpha ("Unlit/Transparent Colored")
};

class Material {
 public:
  Material() = default;
  explicit Material(Color c, Shading s = Shading::Lit) : color(c), shading(s) {}

  std::string name = "Default";
  Color color = Color::white();
  std::shared_ptr<Texture2D> mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  Shading shading = Shading::Lit;
  // Lit materials only: a little extra light at grazing angles, so round shapes read.
  float rim = 0.15f;

  bool blended() const { return shading == Shading::Transparent || color.a < 0.999f; }
};

inline std::shared_ptr<Material> makeMaterial(Color c, Shading s = Shading::Lit) {
  return std::make_shared<Material>(c, s);
}

}  // namespace pg
