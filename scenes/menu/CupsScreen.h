#pragma once
#include "platform/core/Scene.h"

namespace game {
class Achievements;
class MenuController;
}  // namespace game

namespace scenes {

// The cups screen of the menu: thirty cups on a podium, three to a page, the
// page arrows and counter, the claim markers and the inspection panel; fills
// the cups' rewards, titles and explanations and the home screen's cups button.
void buildCupsScreen(pg::Scene& scene, pg::GameObject* uiRoot, pg::GameObject* home, game::MenuController& menu,
                     game::Achievements& cups);

}  // namespace scenes
