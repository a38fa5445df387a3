#pragma once
// The Racing, MotoCross and MonsterTrucks maps: each its own circuit with
// curbs, lane line and a chequered finish, six checkpoints along it and the
// finish line between the last and the first, the start grid just behind the
// finish, and each seat's vehicle (car, bike or truck) fixed to its rider's root.
#include <array>
#include <string_view>

#include "match/Seat.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "scenes/prefabs/TrackKit.h"

namespace pg {
class Random;
}

namespace game {
class GameController;
}

namespace scenes {

bool isLapCarMap(std::string_view map);
// The map's circuit, round `centre`.
TrackLoop lapCarTrack(std::string_view map, pg::Vec3 centre);
// Grid place 1-4, facing along the lap.
TrackPlace lapCarSeatStart(std::string_view map, pg::Vec3 centre, int gridPlace);
// Each seat's grid place (entry 0 Blue): in seat order, except where the map's
// single lap lets the grid decide the race, drawn from the seeded random.
std::array<int, 4> lapCarGrid(std::string_view map, pg::Random& random);

void buildLapCarMap(pg::Scene& s, std::string_view map, game::GameController& gc, pg::Vec3 centre);

}  // namespace scenes
