/*
 * Builds, clears and checks the per-seat arrays that carry a board game from one scene to the
 * next. The arrays and playerCount have to change together: initialize clears them and refills
 * them to one length, restart leaves them empty, and hasArrays tells the two states apart.
 */
#include "modes/AdventureGameData.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace game {

void AdventureGameData::initialize(int n) {
  if (n < 1 || n > 4) {
    pg::logLine("AdventureGameData::initialize: ", n, " people is no board game; the board is unchanged");
    return;
  }
  resetData();
  playerCount = n == 1 ? 4 : n;
  hasBots = n == 1;
  const auto seats = static_cast<size_t>(playerCount);
  playerCoords.assign(seats, pg::Vec3{0, 0, 0});
  playerPathCodes.assign(seats, std::nullopt);
  playerKeys.assign(seats, 5);
  playerTropies.assign(seats, 0);
  diceDatas.assign(seats, 0);
  // Seat order until the order roll stores its own.
  playerOrder = completeOrder({});
}

// hasBots keeps its value here, so initialize and restart set it themselves after the call.
void AdventureGameData::resetData() {
  isNewGame = true;
  playerCount = 0;
  playerCoords.clear();
  playerPathCodes.clear();
  playerKeys.clear();
  playerTropies.clear();
  playerOrder.clear();
  diceDatas.clear();
}

void AdventureGameData::restart() {
  resetData();
  playerCount = 2;
  hasBots = false;
}

bool AdventureGameData::hasArrays() {
  const auto n = static_cast<size_t>(playerCount);
  return playerCount >= 2 && playerCount <= 4 && playerCoords.size() == n && playerPathCodes.size() == n &&
         playerKeys.size() == n && playerTropies.size() == n && diceDatas.size() == n;
}

// With four seats, a wanted order of {2, 2, 7, 0} gives {2, 0, 1, 3}: the repeat and the 7 are
// dropped, then seats 1 and 3 follow.
std::vector<int> AdventureGameData::completeOrder(const std::vector<int>& wanted) {
  std::vector<int> order;
  auto add = [&](int seat) {
    if (seat >= 0 && seat < playerCount && std::find(order.begin(), order.end(), seat) == order.end())
      order.push_back(seat);
  };
  for (int seat : wanted) add(seat);
  for (int seat = 0; seat < playerCount; ++seat) add(seat);
  return order;
}

}  // namespace game
