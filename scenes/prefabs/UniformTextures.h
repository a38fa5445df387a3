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

// Fills a holder of the uniform lists (the uniform screen, the in-game
// dressing): every colour list starts as Blue's, and the holder puts each
// colour's own first uniform in place itself.
template <class Holder>
void assignUniformTextures(Holder& h) {
  const auto& set = uniformTextures();
  h.Blue_formalar = set.blue;
  h.Red_formalar = h.Green_formalar = h.Yellow_formalar = set.blue;
  h.Red_forma1 = set.red1;
  h.Green_forma1 = set.green1;
  h.Yellow_forma1 = set.yellow1;
}

}  // namespace scenes
