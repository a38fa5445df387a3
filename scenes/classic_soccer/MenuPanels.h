#pragma once
// The classic soccer scene's menu: the mode and screen buttons on
// "MainMenuButtonsPanel", the uniform and match settings screens, the
// sub-screens, the side-hint arrows and the daily reward canvas.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class MainScript;
}

namespace scenes {

void buildClassicMenu(pg::Scene& s, game::MainScript& main, pg::GameObject* root, pg::GameObject* menuPanel);

}  // namespace scenes
