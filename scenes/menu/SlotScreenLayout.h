#pragma once
// What the uniform and hat screens share in their panels: the background that
// takes the slot's colour, the four type tabs, the four slot tabs, the seat
// panels with their name fields, the start captions, the level badge, and per
// slot a display with its arrows, counter and buy object.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class CustomizationScreen;
class MenuController;
}  // namespace game

namespace scenes {

// Into the screen's panel (customizeMainPanelObj), whose Start button is
// "<screenName>_StartButton"; the type tabs are named with typeTabSuffix.
void buildSlotScreenFrame(pg::Scene& s, game::MenuController& m, game::CustomizationScreen& c,
                          const std::string& screenName, const char* typeTabSuffix);

// Slot `slot`'s display at the panel's centre, with the seat's name, its
// arrows, counter and buy object; the screen's figure goes inside at figureAt.
pg::GameObject* buildSlotDisplay(pg::Scene& s, game::CustomizationScreen& c, int slot);
inline constexpr pg::Vec3 kSlotFigureAt{0, 30, 0};

// A standing figure: legs, arms, a body "Base_mesh" (110 x 120) and a "Head"
// circle of 70 at (0, 100).
pg::GameObject* buildStandingFigure(pg::Scene& s, const std::string& name, pg::GameObject* parent, pg::Vec3 at,
                                    float scale, pg::Color body = pg::Color::white());

}  // namespace scenes
