#pragma once
// The game table: the one mapping of game ids to scene names ("gameType") and
// build slots. Ids 1-9 are the one-person maps, 55-66 the multi-seat maps in
// build order (slot = id - 45), 99 the party board. Nothing between 9 and 55.
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace game {

struct GameEntry {
  int id;
  std::string_view scene;
  int slot;
};

inline constexpr int kMenuSlot = 0;
inline constexpr int kPartyGameId = 99;
inline constexpr std::string_view kMenuScene = "MainMenu";
inline constexpr std::string_view kPartyScene = "_234Players_Map_99_Party";

inline constexpr std::array<GameEntry, 21> kGameTable{{
    {1, "_1Player_Map_1", 1},
    {2, "_1Player_Map_2", 2},
    {3, "_1Player_Map_3", 3},
    {4, "_1Player_Map_4", 4},
    {5, "_1Player_Map_5", 5},
    {6, "_1Player_Map_6", 6},
    {7, "_1Player_Map_7", 7},
    {8, "_1Player_Map_8", 8},
    {9, "_1Player_Map_9", 9},
    {55, "_234Players_Map_1_Soccer", 10},
    {56, "_234Players_Map_2_Combat", 11},
    {57, "_234Players_Map_3_Tanks", 12},
    {58, "_234Players_Map_4_Chicken", 13},
    {59, "_234Players_Map_5_PushCars", 14},
    {60, "_234Players_Map_6_RunAway", 15},
    {61, "_234Players_Map_7_Racing", 16},
    {62, "_234Players_Map_8_MotoCross", 17},
    {63, "_234Players_Map_9_Street", 18},
    {64, "_234Players_Map_10_KnockOut", 19},
    {65, "_234Players_Map_11_Steal", 20},
    {66, "_234Players_Map_12_MonsterTrucks", 21},
    // The party board is never looked up by id (its start writes the scene
    // name directly), so it is kept apart from the lookups below.
}};

inline constexpr GameEntry kPartyEntry{kPartyGameId, kPartyScene, 22};
static_assert(kGameTable.back().id == 66, "every entry of the table is written out");

// Ids 1-9 and 55-66 only; anything else (99 included) is not found.
constexpr const GameEntry* gameById(int id) {
  for (const auto& e : kGameTable)
    if (e.id == id) return &e;
  return nullptr;
}
// Any scene of a mini-game or the party board; null for the menu or an unknown name.
constexpr const GameEntry* gameByScene(std::string_view scene) {
  for (const auto& e : kGameTable)
    if (e.scene == scene) return &e;
  if (scene == kPartyScene) return &kPartyEntry;
  return nullptr;
}
constexpr const GameEntry* gameBySlot(int slot) {
  for (const auto& e : kGameTable)
    if (e.slot == slot) return &e;
  if (slot == kPartyEntry.slot) return &kPartyEntry;
  return nullptr;
}
constexpr bool isOnePersonGame(int id) { return id >= 1 && id <= 9; }
// A game tile's name read as its number ("58" is 58); none for any other text.
inline std::optional<int> tileNumber(std::string_view name) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
  if (name.empty() || ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
  return v;
}

// The scene of a game id ("" for an id the table lacks). These read the table
// by value, without a pointer, so they stay constant expressions in every build.
constexpr std::string_view sceneOf(int id) {
  for (const auto& e : kGameTable)
    if (e.id == id) return e.scene;
  return {};
}
// The build slot of a game scene (-1 for the menu or an unknown name).
constexpr int slotOf(std::string_view scene) {
  for (const auto& e : kGameTable)
    if (e.scene == scene) return e.slot;
  return scene == kPartyEntry.scene ? kPartyEntry.slot : -1;
}
// Slots 1 to this hold the one-person maps; the multi-seat maps and the party board follow.
inline constexpr int kLastOnePersonSlot = 9;
// The name in each build slot, from 0 (the menu) to the party board's.
constexpr std::array<std::string_view, kPartyEntry.slot + 1> buildSlotScenes() {
  std::array<std::string_view, kPartyEntry.slot + 1> names{};
  names[kMenuSlot] = kMenuScene;
  for (const auto& e : kGameTable) names[e.slot] = e.scene;
  names[kPartyEntry.slot] = kPartyEntry.scene;
  return names;
}

}  // namespace game
