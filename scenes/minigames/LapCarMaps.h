#pragma once
// The Racing, MotoCross and MonsterTrucks maps: each its own circuit with
// curbs, lane line and a chequered finish, six checkpoints along it and the
// finish line between the last and the first, the start grid just behind the
// finish, and each seat's vehicle (car, bike or truck) fixed to its rider's root.
#include <string_view>

#include "match/Seat.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "scenes/prefabs/TrackKit.h"

namespace game {
class GameController;
}

namespace scenes {

bool isLapCarMap(std::string_view map);
// The map's circuit, round `centre`.
TrackLoop lapCarTrack(std::string_view map, pg::Vec3 centre);
// The seat's place on the grid, facing along the lap.
TrackPlace lapCarSeatStart(std::string_view map, pg::Vec3 centre, const game::Seat& seat);

void buildLapCarMap(pg::Scene& s, std::string_view map, game::GameController& gc, pg::Vec3 centre);

}  // namespace scenes
