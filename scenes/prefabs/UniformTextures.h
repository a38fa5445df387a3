#pragma once
// The forty uniforms' textures, made once per run: uniform 0 in each seat
// colour (that colour's own first uniform) and uniforms 1 to 39, which every
// seat wears alike. The menu's uniform screen and the mini-game scenes dress
// their figures from this one set.
#include <memory>
#include <vector>

#include "platform/ui/Texture2D.h"

namespace scenes {

inline constexpr int kUniformCount = 40;

struct UniformTextureSet {
  // kUniformCount textures; element 0 is Blue's own uniform.
  std::vector<std::shared_ptr<pg::Texture2D>> blue;
  std::shared_ptr<pg::Texture2D> red1, green1, yellow1;
};

const UniformTextureSet& uniformTextures();

}  // namespace scenes
