#pragma once
// The hat screen on the menu's "hatScreen" panel: the shared slot screen
// frame, each seat's preview figure with its twenty hats, the prices and
// levels of the hats, and the hats on each seat's figure of the seat-count
// panel. The two reduced copies on the same object are given the hat
// screen's own objects (their first thirteen hats).
#include "platform/core/Scene.h"

namespace game {
class Customization_2;
class MenuController;
}  // namespace game

namespace scenes {

// After the menu's panels are built: fills the screen's panel (the
// component's customizeMainPanelObj) and the component's scene data.
void buildHatScreen(pg::Scene& scene, game::MenuController& menu, game::Customization_2& screen);

}  // namespace scenes
