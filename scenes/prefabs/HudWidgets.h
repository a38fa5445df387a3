#pragma once
// Small makers for the match HUD's widgets, so the HUD and end-panel builders
// read as lists of objects.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes::hud {

// Coins, sparkles and the gold bar.
inline constexpr pg::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};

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
// One more binding on a button made above: its click also calls the named entry of target.
void alsoOnClick(pg::GameObject* button, pg::Component* target, const std::string& entryName);

}  // namespace scenes::hud
