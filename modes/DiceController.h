#pragma once
// Decides the board's rolls, writes them on the dice, lets people tap their
// own die and the bots tap theirs, and calls the board back when done.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class BotController;
class Dice;

class DiceController : public pg::Behaviour {
 public:
  PG_COMPONENT(DiceController)
  const pg::RoutineTable* routineTable() const override;

  std::array<pg::Ref<Dice>, 4> playerDicesCorner, playerDicesCenter;  // by seat index
  int minDiceValue = 1, maxDiceValue = 6;
  pg::Ref<BotController> _botController;
  std::function<void()> initialRollCallback;
  int leftToRoll = 0;
  float defaultTime = 1.25f;
  // Seat 1 plays by itself too (set by the board before initialize).
  bool seatOneIsBot = false;

  void start() override;
  void initialize(bool hasBots, BotController* botController, const std::array<pg::Color, 4>& colors,
                  const std::function<void()>& soundPlayer);
  std::vector<int> decideRollData(int n);
  void rollDicesSimultaneously(int playerCount, std::function<void()> callback);
  void rollNextDice();
  void rollDices(int playerIndex, std::function<void()> callback);
  pg::Routine timeScaleChange();

  void remapReferences(const pg::CloneMap& map) override;

 private:
  bool hasBots_ = false;
  bool isBotSeat(int playerIndex) const;
};

}  // namespace game
