/*
 * Draws the rolls first and lets the dice play them out afterwards. initialize gives each seat's
 * two dice their colour, sound and tap permission. rollDicesSimultaneously then starts one roll
 * per seat on the corner dice, and rollNextDice counts the finishes down in leftToRoll until the
 * last one calls the board back. rollDices runs a single seat's turn on its center die, which gets
 * the board's callback directly. Dice of bot seats go to the BotController's diceSequence, with
 * game time sped up.
 */
#include "modes/DiceController.h"

#include "modes/AdventureGameData.h"
#include "modes/BotController.h"
#include "modes/Dice.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

namespace game {

const pg::RoutineTable* DiceController::routineTable() const {
  static const pg::RoutineTable table{pg::entry("timeScaleChange", &DiceController::timeScaleChange)};
  return &table;
}

void DiceController::start() { startCoroutine("timeScaleChange"); }

pg::Routine DiceController::timeScaleChange() {
  co_await pg::wait(1.0f);
  time().setTimeScale(1.25f);
}

bool DiceController::isBotSeat(int playerIndex) const {
  // Index 0 stays a person unless seatOneIsBot is set; with hasBots_ off, even that flag leaves
  // the seat to a person.
  return hasBots_ && (playerIndex != 0 || seatOneIsBot);
}

void DiceController::initialize(bool hasBots, BotController* botController, const std::array<pg::Color, 4>& colors,
                                const std::function<void()>& soundPlayer) {
  // Stored before the loop, because isBotSeat reads it for each seat.
  hasBots_ = hasBots;
  _botController = botController;
  for (size_t i = 0; i < playerDicesCorner.size(); ++i) {
    const bool bot = isBotSeat(static_cast<int>(i));
    if (auto* d = playerDicesCenter[i].get()) d->initialize(bot, colors[i], soundPlayer);
    if (auto* d = playerDicesCorner[i].get()) d->initialize(bot, colors[i], soundPlayer);
  }
  defaultTime = 1.25f;
}

std::vector<int> DiceController::decideRollData(int n) {
  std::vector<int> rolls;
  // The upper bound is exclusive, hence the + 1: limits of 1 and 6 call range(1, 7) and give 1 to
  // 6.
  for (int i = 0; i < n; ++i) rolls.push_back(random().range(minDiceValue, maxDiceValue + 1));
  AdventureGameData::diceDatas = rolls;
  return rolls;
}

void DiceController::rollDicesSimultaneously(int playerCount, std::function<void()> callback) {
  initialRollCallback = std::move(callback);
  const std::vector<int> rolls = decideRollData(playerCount);
  // Finishes still to come. With three seats and one corner die missing, this goes from 3 to 2 and
  // the second finish ends the roll.
  leftToRoll = playerCount;
  std::vector<pg::Ref<Dice>> botDice;
  for (int i = 0; i < playerCount && i < static_cast<int>(playerDicesCorner.size()); ++i) {
    Dice* d = playerDicesCorner[static_cast<size_t>(i)].get();
    if (!d) {
      // A missing die would never finish: count it as rolled.
      --leftToRoll;
      continue;
    }
    d->setDiceData(rolls[static_cast<size_t>(i)]);
    d->gameObject().setActive(true);
    d->_callback = [this] { rollNextDice(); };
    if (isBotSeat(i)) botDice.push_back(d);
  }
  if (hasBots_) {
    time().setTimeScale(2.0f);
    if (auto* bots = _botController.get()) bots->startCoroutine(bots->diceSequence(botDice));
  }
  // With no die to wait for, no finish would run the callback, so a count of 1 is set for
  // rollNextDice to take down to 0.
  if (leftToRoll <= 0) {
    leftToRoll = 1;
    rollNextDice();
  }
}

void DiceController::rollNextDice() {
  if (--leftToRoll > 0) return;
  for (auto& ref : playerDicesCorner)
    if (auto* d = ref.get())
      if (auto* text = d->rollText.get()) text->setEnabled(false);
  if (initialRollCallback) initialRollCallback();
}

void DiceController::rollDices(int playerIndex, std::function<void()> callback) {
  const int roll = random().range(minDiceValue, maxDiceValue + 1);
  // Keeps the stored rolls in step with the die; a seat outside the last decideRollData draw has
  // no entry to update.
  if (playerIndex >= 0 && playerIndex < static_cast<int>(AdventureGameData::diceDatas.size()))
    AdventureGameData::diceDatas[static_cast<size_t>(playerIndex)] = roll;
  Dice* d = playerIndex >= 0 && playerIndex < 4 ? playerDicesCenter[static_cast<size_t>(playerIndex)].get() : nullptr;
  if (!d) {
    pg::logLine("DiceController: no turn die for seat index ", playerIndex, "; the roll of ", roll, " counts at once");
    if (callback) callback();
    return;
  }
  d->setDiceData(roll);
  // Set before the die is shown or given to a bot, so that an early tap finds this turn's callback
  // and not the previous one.
  d->_callback = std::move(callback);
  d->gameObject().setActive(true);
  // Switched off at the end of the die's last roll: a second roll in the same
  // visit (a reroll tile) needs it running again.
  if (!d->_animator) d->_animator = d->gameObject().getComponent<pg::Animator>();
  if (auto* a = d->_animator.get()) a->setEnabled(true);
  if (isBotSeat(playerIndex)) {
    time().setTimeScale(1.7f);
    if (auto* bots = _botController.get()) bots->startCoroutine(bots->diceSequence({d}));
  }
}

void DiceController::remapReferences(const pg::CloneMap& map) {
  for (auto& d : playerDicesCorner) map.remap(d);
  for (auto& d : playerDicesCenter) map.remap(d);
  map.remap(_botController);
}

}  // namespace game
