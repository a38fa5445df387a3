#pragma once
// What a board tile does when a move ends on it.
namespace game {

enum class TileType : int { standart = 0, key = 1, trophy = 2, doubleRoll = 3, kill = 4 };

}  // namespace game
