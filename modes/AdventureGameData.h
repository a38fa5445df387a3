#pragma once
// The party board's state, kept for the life of the app across scene loads
// (never stored): whose turn comes first, where each seat stands, its keys and
// trophies. The menu starts a board game, the board scene updates it, and the
// match controller of a party mini-game writes the next turn order.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "ragdoll/pathCode.h"

namespace game {

struct AdventureGameData {
  static inline bool isNewGame = true;
  static inline int playerCount = 2;
  // All by seat index (0 Blue .. 3 Yellow), playerCount entries; empty means "no array".
  static inline std::vector<pg::Vec3> playerCoords;
  // Copies of the tiles' positions; none: the seat stands at the start.
  static inline std::vector<std::optional<pathCode>> playerPathCodes;
  static inline std::vector<int> playerKeys, playerTropies;
  // Seat indexes in turn order for the next board visit.
  static inline std::vector<int> playerOrder;
  static inline std::vector<int> diceDatas;
  static inline bool hasBots = false;

  // A new board game for n people (1 to 4; one person plays four seats with
  // bots). Any other n leaves the board as it was.
  static void initialize(int n);
  static void resetData();
  // The state of a freshly started app, with no board game: a new engine
  // (one a run, or one a test) starts from it.
  static void restart();
  // Every per-seat array is there for playerCount seats (2 to 4).
  static bool hasArrays();
  // The wanted order made safe: distinct seats below playerCount first, then
  // the seats it left out in seat order.
  static std::vector<int> completeOrder(const std::vector<int>& wanted);
};

// Two board positions name the same tile.
inline bool samePlace(const pathCode& a, const pathCode& b) {
  return a.listID == b.listID && a.forkID == b.forkID && a.tileID == b.tileID;
}

}  // namespace game
