#pragma once
// The party board "_234Players_Map_99_Party": a fenced loop of pathways with
// a fork, the five tile kinds, chests, the seats' dice, the board screen and
// camera, and the four seats' ragdolls on the start pad.
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

void buildBoardScene(pg::Scene& scene);
void registerBoardScene(pg::Engine& engine);

}  // namespace scenes
