#pragma once
// The floating text over a seat's character, on the child "HudText" of the
// seat's "Steal_N" object: the player's name for the whole game, taunts for a
// second. At creation it copies its text template (an object carrying a
// pg::FloatingText) under the HUD layer root and makes the copy follow the
// target; the entries then live on that copy's floating text.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pg {
class FloatingText;
}

namespace game {

class ColliderDisplayText : public pg::Behaviour {
 public:
  PG_COMPONENT(ColliderDisplayText)

  // Name of the HUD layer root the copies live under.
  static constexpr const char* kHudRootName = "HUD Root";
  static constexpr float kNameStaySeconds = 10000.0f;
  static constexpr float kTauntStaySeconds = 1.0f;

  pg::Ref<pg::GameObject> textTemplate;  // scene
  pg::Ref<pg::GameObject> target;        // scene
  pg::Ref<pg::FloatingText> mText;       // the copy's floating text, made at creation

  void awake() override;
  // A copied seat follows its own character.
  void remapReferences(const pg::CloneMap& map) override { map.remap(target); }

  // An entry that lasts the whole game.
  void createHudTextHmm(const std::string& hudText, pg::Color customColor);
  // An entry that lasts one second.
  void createHudTextHmmHumiliate(const std::string& hudText, pg::Color customColor);

 private:
  void addEntry(const std::string& text, pg::Color color, float staySeconds);
};

}  // namespace game
