#pragma once
// What the multi-seat ragdoll maps and the party board hold besides the arena:
// the out-of-bounds volume with the seats' reset points, the KnockOut map's
// open platform rule and middle bar, the PushCars seats' cars, the RunAway
// bots' run targets and ball cannon, the Street exit bus, the Steal cash drop
// zones, the Soccer framing camera and goal block, and the party board's
// waypoint course.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

// Where a multi-seat map's arena lies: the Soccer arena on its pitch, the
// RunAway arena round the box its bots run about in; the origin elsewhere.
pg::Vec3 arenaCentre(std::string_view map);
// Half the arena floor's width (x) and depth (z): 15 by 15, wider where the
// bots' run-target area needs it (Combat, Tanks and the range).
pg::Vec2 arenaHalfSize(std::string_view map);

// Props that must exist before the seats are dressed: the PushCars cars with
// their Steal objects.
void buildMapSeatProps(pg::Scene& s, std::string_view map);

// The rest, once the ragdolls are in the scene.
void buildMultiSeatMapKit(pg::Scene& s, std::string_view map, pg::Vec3 centre);

}  // namespace scenes
