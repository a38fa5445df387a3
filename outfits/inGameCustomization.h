#pragma once
// Dresses characters of a mini-game in uniform textures: the championship
// end panel's figures in the seats' uniforms, rescue people in random ones.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace pg {
class GameObject;
class Texture2D;
}  // namespace pg

namespace game {

class inGameCustomization : public pg::Behaviour {
 public:
  PG_COMPONENT(inGameCustomization)

  using Texture = std::shared_ptr<pg::Texture2D>;
  using TextureList = std::vector<Texture>;

  // By uniform index; Red, Green and Yellow are rebuilt from Blue and their
  // own first uniform on every dressing call.
  TextureList Blue_formalar, Red_formalar, Green_formalar, Yellow_formalar;
  Texture Red_forma1, Green_forma1, Yellow_forma1;

  static constexpr int kUniformCount = 40;

  // The four championship figures (seats 1-4), each carrying its skin.
  void checkForms(pg::GameObject* g1, pg::GameObject* g2, pg::GameObject* g3, pg::GameObject* g4);
  // A random Blue uniform on the rescue person's "SC_Character_WeightLifter".
  void rescueFormChanger(pg::GameObject* rescue);
  // As checkForms, with every seat in its stored uniform.
  void checkFormsMulti(pg::GameObject* g1, pg::GameObject* g2, pg::GameObject* g3, pg::GameObject* g4);

 private:
  void buildColourArrays();
  void dressFromKeys(pg::GameObject* const (&figures)[4], bool drawBots);
  void dress(pg::GameObject* figure, const TextureList& textures, int uniform);
};

}  // namespace game
