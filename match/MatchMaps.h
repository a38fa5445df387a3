#pragma once
// The scene names the match controller tests "gameType" against.
#include <array>
#include <string_view>

namespace game::maps {

inline constexpr std::string_view Soccer = "_234Players_Map_1_Soccer";
inline constexpr std::string_view Combat = "_234Players_Map_2_Combat";
inline constexpr std::string_view Tanks = "_234Players_Map_3_Tanks";
inline constexpr std::string_view Chicken = "_234Players_Map_4_Chicken";
inline constexpr std::string_view PushCars = "_234Players_Map_5_PushCars";
inline constexpr std::string_view RunAway = "_234Players_Map_6_RunAway";
inline constexpr std::string_view Racing = "_234Players_Map_7_Racing";
inline constexpr std::string_view MotoCross = "_234Players_Map_8_MotoCross";
inline constexpr std::string_view Street = "_234Players_Map_9_Street";
inline constexpr std::string_view KnockOut = "_234Players_Map_10_KnockOut";
inline constexpr std::string_view Steal = "_234Players_Map_11_Steal";
inline constexpr std::string_view MonsterTrucks = "_234Players_Map_12_MonsterTrucks";
inline constexpr std::string_view Party = "_234Players_Map_99_Party";

inline constexpr std::array<std::string_view, 9> kOnePerson{
    "_1Player_Map_1", "_1Player_Map_2", "_1Player_Map_3", "_1Player_Map_4", "_1Player_Map_5",
    "_1Player_Map_6", "_1Player_Map_7", "_1Player_Map_8", "_1Player_Map_9"};

// The twelve multi-seat ragdoll maps in build order.
inline constexpr std::array<std::string_view, 12> kMultiSeat{Soccer, Combat,    Tanks,    Chicken,
                                                              PushCars, RunAway, Racing,   MotoCross,
                                                              Street,   KnockOut, Steal,   MonsterTrucks};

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
