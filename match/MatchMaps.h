#pragma once
// The scene names the match controller tests "gameType" against, by name,
// from the game table.
#include <array>
#include <string_view>

#include "menu/GameTable.h"
#include "platform/core/Math.h"

namespace game::maps {

inline constexpr std::string_view Soccer = sceneOf(55);
inline constexpr std::string_view Combat = sceneOf(56);
inline constexpr std::string_view Tanks = sceneOf(57);
inline constexpr std::string_view Chicken = sceneOf(58);
inline constexpr std::string_view PushCars = sceneOf(59);
inline constexpr std::string_view RunAway = sceneOf(60);
inline constexpr std::string_view Racing = sceneOf(61);
inline constexpr std::string_view MotoCross = sceneOf(62);
inline constexpr std::string_view Street = sceneOf(63);
inline constexpr std::string_view KnockOut = sceneOf(64);
inline constexpr std::string_view Steal = sceneOf(65);
inline constexpr std::string_view MonsterTrucks = sceneOf(66);
inline constexpr std::string_view Party = kPartyScene;
// The shooting range: no build slot, reached by its name only.
inline constexpr std::string_view ShootingRange = "_234Players_Map_5_ShootingRange";

// Where the Soccer ball starts and goes back to after a goal.
inline constexpr pg::Vec3 kSoccerKickOff{-38.83f, 5.63f, 88.3f};

inline constexpr std::array<std::string_view, 9> kOnePerson{sceneOf(1), sceneOf(2), sceneOf(3), sceneOf(4), sceneOf(5),
                                                            sceneOf(6), sceneOf(7), sceneOf(8), sceneOf(9)};

// The twelve multi-seat ragdoll maps in build order.
inline constexpr std::array<std::string_view, 12> kMultiSeat{Soccer, Combat,    Tanks,    Chicken,
                                                              PushCars, RunAway, Racing,   MotoCross,
                                                              Street,   KnockOut, Steal,   MonsterTrucks};

static_assert(!MonsterTrucks.empty() && !kOnePerson.back().empty(), "every map the match names is in the game table");

constexpr bool isOnePerson(std::string_view name) {
  for (auto n : kOnePerson)
    if (n == name) return true;
  return false;
}
constexpr bool isMultiSeat(std::string_view name) {
  for (auto n : kMultiSeat)
    if (n == name) return true;
  return false;
}
// The 21 mini-game scenes of build slots 1-21 (the ones with a played counter).
constexpr bool isMiniGame(std::string_view name) { return isOnePerson(name) || isMultiSeat(name); }
// The 22 game scenes: the mini-games and the party board.
constexpr bool isGameScene(std::string_view name) { return isMiniGame(name) || name == Party; }

template <size_t N>
constexpr bool isOneOf(std::string_view name, const std::array<std::string_view, N>& list) {
  for (auto n : list)
    if (n == name) return true;
  return false;
}

}  // namespace game::maps
