#pragma once
// The ragdoll PushCars map's lanes: each seat stands at the east end of its own
// lane behind its car "Car_<Colour>" and pushes it west to "finishTrigger".
#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

// Where the seat's ragdoll starts, and its facing (west, down the lane).
pg::Vec3 pushCarsSeatStart(const game::Seat& seat);
inline constexpr float kPushCarsSeatYaw = -90;

// The cars with their Steal objects, before the seats are dressed.
void buildPushCarsCars(pg::Scene& s);
// The finish and the cars' lane rule, once the ragdolls are in the scene.
void buildPushCarsLanes(pg::Scene& s, game::GameController& gc);

}  // namespace scenes
