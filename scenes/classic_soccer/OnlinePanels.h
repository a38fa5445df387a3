#pragma once
// The online ladder's screens of the classic soccer scene and its client
// "Online Root".
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class MainScript;
}

namespace scenes {

// `onlinePanel` holds the screens; `menuPanel` gets the online button.
void buildOnlinePanels(pg::Scene& s, game::MainScript& main, pg::GameObject* onlinePanel, pg::GameObject* menuPanel);

}  // namespace scenes
