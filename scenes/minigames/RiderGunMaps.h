#pragma once
// The rider guns' parts (barrel, loaded bullet, muzzle flash, aim line, the
// gun's own collider for the aim lines to find), the Combat and Tanks arena
// pieces the bullets know by name, the bots' run targets there, and the
// shooting range's targets.
#include <string>
#include <string_view>

#include "match/Seat.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class APRController;
class CombatController;
class GameController;
}  // namespace game

namespace scenes {

// The Combat and Tanks arenas lie where the bots' run-target area is: its
// middle, the floor low enough that a standing root is at the area's height.
inline constexpr pg::Vec3 kRiderArenaCentre{-38, 5.49f, 85.5f};
// Wide enough to hold the area (x -58..-18, z 75..96) inside its walls.
inline constexpr pg::Vec2 kRiderArenaHalf{21, 15};

// A wheel that spins while its rotation transition is switched on (off as built).
pg::GameObject* buildSpinningWheel(pg::Scene& s, pg::GameObject* parent, const std::string& name, pg::Vec3 at,
                                   pg::Vec3 scale, float secondsPerTurn);

// Fills the seat's gun. Only the Combat, Tanks and range maps arm it; elsewhere
// (PushCars) the rider keeps its bars and indicators and never fires.
void armRiderGun(pg::Scene& s, const game::Seat& seat, game::CombatController& gun, game::APRController& rider);

// The named arena pieces and each bot's run target, which its gun moves about.
void buildRiderArena(pg::Scene& s, std::string_view map, pg::Vec3 centre, pg::Vec2 half);

// The range's targets, three of each colour for the four slots' lanes.
void buildShootingRangeTargets(pg::Scene& s, game::GameController& gc, pg::Vec3 centre);
// On the range each seat stands on the firing line behind the lane it scores
// for, facing the targets (toward -z), clear of the others' guns.
pg::Vec3 rangeSeatStart(pg::Vec3 centre, const game::Seat& seat);
// The body turns to its yaw in the first seconds; a half turn of exactly 180
// went either way and shoved some riders off their marks, so all turn one way.
inline constexpr float kRangeSeatYaw = 178;

}  // namespace scenes
