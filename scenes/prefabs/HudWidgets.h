#pragma once
// Small makers for the match HUD's widgets, so the HUD and end-panel builders
// read as lists of objects.
#include <span>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace pg {
class Engine;
}

namespace scenes::hud {

// Coins, sparkles and the gold bar.
inline constexpr pg::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
// Button plates and cards, as in the menu.
inline constexpr pg::Color kGreen{0.3f, 0.76f, 0.36f, 1};
inline constexpr pg::Color kBlue{0.22f, 0.5f, 0.95f, 1};
inline constexpr pg::Color kGrey{0.55f, 0.58f, 0.66f, 1};
inline constexpr pg::Color kCard{0.16f, 0.18f, 0.26f, 1};

// The text colour that reads on a plate: dark on light colours (Green, Yellow), white on the others.
pg::Color textOn(pg::Color plate);
// The match's panels (pause, end, prompts) lie over the HUD and the countdown:
// a panel opened while "GO!" still fades draws over it.
inline constexpr int kPanelDepth = 1;

// Sets the widget colour; returns the object for chaining.
pg::GameObject* tinted(pg::GameObject* o, pg::Color c);

pg::GameObject* panel(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at = {},
                      float alpha = 1);
pg::GameObject* label(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                      const std::string& text, int fontSize = 24, pg::Color color = pg::Color::white());
pg::GameObject* sprite(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                       const std::string& spriteName, pg::Vec2 size = {64, 64},
                       pg::Color color = pg::Color::white());
// A sprite with a button on it; the click calls the named entry of target.
pg::GameObject* button(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                       const std::string& spriteName, pg::Component* target, const std::string& entryName,
                       pg::Vec2 size = {180, 70});
// The text on a button: a label named "caption" the size of the button, in a
// dark colour that reads on the button's plate, localised by key when the key
// is in the tables (addHudTexts).
pg::GameObject* caption(pg::Scene& s, pg::GameObject* button, const std::string& key, const std::string& text,
                        int fontSize = 26, pg::Color color = {0.08f, 0.09f, 0.14f, 1});
// A caption in the five languages the menu's texts carry.
struct TextRow {
  const char* key;
  const char* en;
  const char* de;
  const char* tr;
  const char* es;
  const char* fr;
};
void addTexts(pg::Engine& engine, std::span<const TextRow> rows);
// The match screens' captions; registered once per engine.
void addHudTexts(pg::Engine& engine);

// One more binding on a button made above: its click also calls the named entry of target.
void alsoOnClick(pg::GameObject* button, pg::Component* target, const std::string& entryName);

}  // namespace scenes::hud
