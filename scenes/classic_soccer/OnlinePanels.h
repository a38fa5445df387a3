#pragma once
// The online ladder's screens of the classic soccer scene and its client
// "Online Root".
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class MainScript;
}

namespace scenes {

// A screen: its panel object (off until opened) holding the widget that fades,
// on a dimmed backdrop that takes the touches meant for what lies below.
pg::GameObject* onlineScreen(pg::Scene& s, const char* panelName, const char* fadedName, pg::GameObject* parent,
                             pg::Vec2 size, pg::GameObject** panelOut = nullptr);

// `onlinePanel` holds the screens; `menuPanel` gets the online button.
void buildOnlinePanels(pg::Scene& s, game::MainScript& main, pg::GameObject* onlinePanel, pg::GameObject* menuPanel);

}  // namespace scenes
