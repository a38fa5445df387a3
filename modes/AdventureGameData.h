#pragma once
// The party board's state, kept for the life of the app across scene loads:
// the seats, their turn order and their per-seat board data. The board game
// itself comes with its own issue; the match controller sets the turn order
// after each party mini-game.
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct AdventureGameData {
  // Seat indexes, 0 Blue to 3 Yellow, in turn order.
  static inline std::vector<int> playerOrder;
  static inline int seatCount = 0;
  static inline bool botsPresent = false;
  static inline std::vector<pg::Vec3> coordinates;
  static inline std::vector<int> pathIndexes, keys, trophies, dice;

  // A new board game for n people (1 to 4; one person plays four seats with
  // bots). Any other n leaves the board as it was.
  static void initialize(int n);
};

}  // namespace game
