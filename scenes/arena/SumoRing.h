#pragma once
// The round ring Sumo and KnockOut share: floor, arena volume "ColSphere",
// the bots' stop flags, and the four seats on its diagonals with their buttons.
#include <array>
#include <string_view>

#include "match/GameController.h"
#include "scenes/arena/FigureArena.h"

namespace scenes::arena {

// Seats on the ring's diagonals, facing its middle (Blue nearest the camera's left).
inline constexpr std::array<pg::Vec3, 4> kRingSeatStart{
    {{3.5f, 0, 3.5f}, {-3.5f, 0, 3.5f}, {3.5f, 0, -3.5f}, {-3.5f, 0, -3.5f}}};
inline constexpr std::array<float, 4> kRingSeatYaw{-135, 135, -45, 45};
inline constexpr float kRingRadius = 12;
// Where the bots' stop flags stand. A Sumo release brakes, so its bots charge
// to near the rim and a figure pushed ahead slides off; a KnockOut release
// does not, so its bots let go well inside and slide to a stop short of it.
inline constexpr float kSumoFlagRadius = 13, kKnockOutFlagRadius = 6;

void buildSumoRing(pg::Scene& s, float flagRadius);

// Each seat's figure and button; the figures go into the match controller's quartet.
template <class C, class Quartet>
void buildRingSeats(pg::Scene& s, game::GameController& gc, std::string_view game, Quartet& quartet) {
  for (const auto& seat : game::seats()) {
    const size_t i = static_cast<size_t>(seat.index - 1);
    auto* figure = buildFigure<C>(s, gc, game, seat, kRingSeatStart[i], kRingSeatYaw[i]);
    quartet[i] = figure;
    auto* button = buildSeatButton(s, gc, *figure, seat);
    // The round reset gives seat 1 its button back through this entry.
    if (seat.index == 1 && !gc.SumoObjects.empty()) gc.SumoObjects[0] = button;
  }
}

}  // namespace scenes::arena
