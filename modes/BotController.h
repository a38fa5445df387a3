#pragma once
// Plays the bot seats of the party board: taps their dice after a random
// pause and sends their ragdolls along the board through waypoint followers.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ragdoll/pathCode.h"

namespace game {

class AdventureGameController;
class Dice;
class WaypointFollower;

class BotController : public pg::Behaviour {
 public:
  PG_COMPONENT(BotController)

  pg::Ref<WaypointFollower> redFollower, greenFollower, yellowFollower;
  // Seat 1's follower, used only when the board plays seat 1 by itself.
  pg::Ref<WaypointFollower> blueFollower;
  pg::Ref<AdventureGameController> _gameController;

  pg::Routine diceSequence(std::vector<pg::Ref<Dice>> dices);
  void moveBot(std::optional<pathCode> position, int playerIndex);
  void disableBot(int playerIndex);
  void rollDices(std::vector<pg::Ref<Dice>> dices);
  void initialize(AdventureGameController* controller);

  void remapReferences(const pg::CloneMap& map) override;

 private:
  WaypointFollower* followerOf(int playerIndex) const;
};

}  // namespace game
