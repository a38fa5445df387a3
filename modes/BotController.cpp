/*
 * Acts for the bot seats: a coroutine taps the given dice one after another, and moves go to the
 * waypoint follower of the seat. Seat indexes run from 0 to 3 here, and any other index finds no
 * follower and does nothing.
 */
#include "modes/BotController.h"

#include "modes/AdventureGameController.h"
#include "modes/Dice.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "ragdoll/WaypointFollower.h"

namespace game {

// The list is taken by value because the coroutine outlives the call. The pauses add up: two dice
// take about 2 to 4 seconds.
pg::Routine BotController::diceSequence(std::vector<pg::Ref<Dice>> dices) {
  for (auto& die : dices) {
    const float pause = random().range(1.0f, 2.0f);
    float timer = 0;
    while (timer < pause) {
      co_await pg::endOfFrame();
      timer += time().deltaTime();
    }
    // Looked up only after the pause, since the die may be gone by then.
    if (auto* d = die.get()) d->manuelTrigger();
  }
  co_await pg::nextFrame();
}

WaypointFollower* BotController::followerOf(int playerIndex) const {
  switch (playerIndex) {
    case 0: return blueFollower.get();
    case 1: return redFollower.get();
    case 2: return greenFollower.get();
    case 3: return yellowFollower.get();
    default: return nullptr;
  }
}

void BotController::moveBot(std::optional<pathCode> position, int playerIndex) {
  if (auto* f = followerOf(playerIndex)) f->activateAdventureBot(position);
}

void BotController::disableBot(int playerIndex) {
  if (auto* f = followerOf(playerIndex)) f->isActive = false;
}

void BotController::initialize(AdventureGameController* controller) { _gameController = controller; }

void BotController::rollDices(std::vector<pg::Ref<Dice>> dices) { startCoroutine(diceSequence(std::move(dices))); }

void BotController::remapReferences(const pg::CloneMap& map) {
  map.remap(redFollower);
  map.remap(greenFollower);
  map.remap(yellowFollower);
  map.remap(blueFollower);
  map.remap(_gameController);
}

}  // namespace game
