#pragma once
// The Racing, MotoCross and MonsterTrucks maps' track: six checkpoints round
// the arena and the finish line between the last and the first, and each
// seat's lap car fixed to its rider's root.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
}

namespace scenes {

void buildLapCarMap(pg::Scene& s, std::string_view map, game::GameController& gc, pg::Vec3 centre);

}  // namespace scenes
