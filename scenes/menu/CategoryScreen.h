#pragma once
// The category screen of the menu: four seat buttons with their markers, a
// button per kind with its marker, and per seat a row per kind: twenty
// colours, six items of every other kind, each with its price, level, lock
// and selection marker.
#include "platform/core/Scene.h"

namespace game {
class MenuController;
}

namespace scenes {

// Builds the screen's object (inactive: the menu opens it) under parent and
// hands it to the menu.
void buildCategoryScreen(pg::Scene& scene, game::MenuController& menu, pg::GameObject* parent);

}  // namespace scenes
