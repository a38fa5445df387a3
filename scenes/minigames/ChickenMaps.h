#pragma once
// The Chicken map's chickens, pens, wall triggers and seat controllers, and the
// Steal map's cash props and seat controllers.
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
}

namespace scenes {

// Where the Chicken arena lies: round the point its top wall's steering axis names.
inline constexpr pg::Vec3 kChickenArenaCentre{-57.11f, 0, -89.03f};

void buildChickenMap(pg::Scene& s, game::GameController& gc, pg::Vec3 centre);
void buildStealCashProps(pg::Scene& s, game::GameController& gc, pg::Vec3 centre);

}  // namespace scenes
