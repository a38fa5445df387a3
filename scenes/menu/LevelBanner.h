#pragma once
#include "platform/core/Scene.h"

namespace scenes {

// The level-complete banner on the canvas, at rest: fills empty and its
// groups faded out, so it shows only when the developer key calls it.
void buildLevelBanner(pg::Scene& scene, pg::GameObject* uiRoot);

}  // namespace scenes
