#pragma once
// The floating text over a seat's character, on the child "HudText" of the
// seat's "Steal_N" object: the player's name for the whole game, taunts for a
// second. At start it copies its text template under the HUD layer root and
// makes the copy follow the target.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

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
  pg::Ref<pg::GameObject> mText;         // the copy made at start

  struct Entry {
    std::string text;
    pg::Color color;
    float staySeconds;
    double shownAt;  // scaled time
  };

  void awake() override;
  // Entries still on screen.
  std::vector<Entry> visibleEntries() const;

  // An entry that lasts the whole game.
  void createHudTextHmm(const std::string& hudText, pg::Color customColor);
  // An entry that lasts one second.
  void createHudTextHmmHumiliate(const std::string& hudText, pg::Color customColor);

 private:
  void addEntry(const std::string& text, pg::Color color, float staySeconds);
  std::vector<Entry> entries_;
};

}  // namespace game
