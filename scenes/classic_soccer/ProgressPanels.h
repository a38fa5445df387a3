#pragma once
// The classic soccer menu's cups screen (the cups component on
// "PluginDeposu"), the gold and level panels with the counters that open
// them, and the ball screen with its choice.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class MainMenuScript;
class MainScript;
}  // namespace game

namespace scenes {

void buildClassicProgressPanels(pg::Scene& s, game::MainScript& main, game::MainMenuScript& menu, pg::GameObject* root);

}  // namespace scenes
