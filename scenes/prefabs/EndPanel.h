#pragma once
// The end panel of a mini-game: banners, the winner's name labels, the menu,
// rematch and triple-gold buttons, the gold line and the end sparkles.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
}

namespace scenes {

pg::GameObject* buildEndPanel(pg::Scene& scene, pg::GameObject& uiRoot, game::GameController& gc);

}  // namespace scenes
