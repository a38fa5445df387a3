#pragma once
// The Street map: six lanes of deadly traffic along z between the seats'
// pavement (east) and the exit bus on the far pavement (west), the bus's
// hazard lights "4Flashers", and two background vehicles beyond the walls.
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
struct Seat;
}  // namespace game

namespace scenes {

// Seats start on the east pavement facing the road (yaw -90 faces -x).
pg::Vec3 streetSeatStart(const game::Seat& seat);
inline constexpr float kStreetSeatYaw = -90;

// Everything but the seats; the bots' run targets are their points on the bus.
void buildStreetMap(pg::Scene& s, pg::Vec3 centre, game::GameController& gc);

}  // namespace scenes
