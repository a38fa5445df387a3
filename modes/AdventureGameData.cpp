#include "modes/AdventureGameData.h"

#include "platform/core/Log.h"

namespace game {

void AdventureGameData::initialize(int n) {
  if (n < 1 || n > 4) {
    pg::logLine("AdventureGameData::initialize: ", n, " people is no board game; the board is unchanged");
    return;
  }
  seatCount = n == 1 ? 4 : n;
  botsPresent = n == 1;
  const auto seats = static_cast<size_t>(seatCount);
  coordinates.assign(seats, pg::Vec3{0, 0, 0});
  pathIndexes.assign(seats, 0);
  keys.assign(seats, 5);
  trophies.assign(seats, 0);
  dice.assign(seats, 0);
  playerOrder.clear();
  for (int i = 0; i < seatCount; ++i) playerOrder.push_back(i);
}

}  // namespace game
