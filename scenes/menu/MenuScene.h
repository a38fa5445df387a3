#pragma once
#include "platform/core/Scene.h"

namespace scenes {

// Build slot 0: the controller object "Scene" and the menu's "UI Root".
void buildMenuScene(pg::Scene& scene);

}  // namespace scenes
