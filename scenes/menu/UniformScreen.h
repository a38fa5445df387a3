#pragma once
// The uniform screen on the menu's "uniformScreen" panel: the shared slot
// screen frame, each seat's display (preview figure between the arrows, the
// figure in the committed uniform, the counter, the buy object), a gold counter, the
// forty uniforms with their prices and levels, and a uniform on each seat
// figure of the seat-count panel.
#include "platform/core/Scene.h"

namespace game {
class Customization;
class MenuController;
}  // namespace game

namespace scenes {

// After the menu's panels are built: fills the screen's panel (the
// component's customizeMainPanelObj) and the component's scene data.
void buildUniformScreen(pg::Scene& scene, game::MenuController& menu, game::Customization& screen);

}  // namespace scenes
