#pragma once
// "ClassicPrototypes": the classic game's keyboard figures on 2D physics, a
// kicking figure (Space) and a punching one (Right Arrow), the ball "Top",
// two slowing zones and two kickers.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace scenes {

inline constexpr const char* kClassicPrototypesScene = "ClassicPrototypes";
void buildClassicPrototypesScene(pg::Scene& s);
void registerClassicPrototypesScene(pg::Engine& engine);

}  // namespace scenes
