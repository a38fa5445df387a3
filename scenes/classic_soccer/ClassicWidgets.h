#pragma once
// Makers shared by the classic soccer scene's screen builders.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace scenes::classic {

// A screen: its panel object (off until opened) holding the widget that
// fades, over a dim backdrop that takes the touches meant for the menu below.
// Returns the faded widget; the panel goes to panelOut.
pg::GameObject* screen(pg::Scene& s, const char* panelName, const char* fadedName, pg::GameObject* parent,
                       pg::GameObject** panelOut);

// The dim full-screen backdrop of a screen or panel that replaces the menu:
// it hides what lies below and takes the touches meant for it.
pg::GameObject* backdrop(pg::Scene& s, pg::GameObject* parent, const std::string& name);

// Message panels open over whichever screen asked for them (the room list,
// the uniforms, a tournament), so they are drawn and hit above every screen.
inline constexpr int kMessageDepth = 10;

// Buttons are drawn as shapes: each carries its word as a label.
pg::GameObject* captioned(pg::Scene& s, pg::GameObject* button, const std::string& caption);

}  // namespace scenes::classic
