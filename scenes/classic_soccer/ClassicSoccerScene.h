#pragma once
// The classic two-a-side soccer scene, registered by name outside the build
// table: no path of the party game opens it.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace scenes {

inline constexpr const char* kClassicSoccerScene = "ClassicSoccer";

void buildClassicSoccerScene(pg::Scene& scene);
void registerClassicSoccerScene(pg::Engine& engine);

}  // namespace scenes
