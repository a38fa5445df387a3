#pragma once
// The referee of the figure-game scenes, on "_Scene" beside the match
// controller: one table row per game type says which seats sit out, which bots
// start at the go step and how the game ends. It switches off the seats nobody
// plays, starts each bot's routine once, and calls the game's end entry once.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class GameController;
class FigureController;

class FigureReferee : public pg::Behaviour {
 public:
  PG_COMPONENT(FigureReferee)
  const pg::RoutineTable* routineTable() const override;

  // How a game ends besides its clock.
  enum class EndRule : uint8_t {
    RoundsToPoints,  // one figure left wins the round; none left: a new round, no point
    LastStanding,    // one figure left wins the game; none left: a draw
    OwnGame,         // the game reports its own points (goals), or only the clock ends it
    Runners,         // the first through the win trigger, else the last runner left; none left: a draw
  };
  // Who wins when the clock runs out.
  enum class TimeUpRule : uint8_t { HighestScore, Draw };

  struct Row {
    std::string_view game;     // game type and seat object prefix ("Sumo" → "Sumo_1")
    uint8_t onePersonSeats;    // seats in one-person play, as a mask (bit 0 is seat 1)
    EndRule end;
    TimeUpRule timeUp;
    bool sticks;               // steered by the seat sticks, not by buttons
    std::string_view seatPrefix = {};  // seat objects' prefix where it is not the game type ("Tank_1")
    bool botsAtGo = true;              // the bots' "AI_" starts at the go step
    bool stopsClock = false;           // the clock stops when the game is decided
    bool winnerCheers = false;         // the winner's figure plays its win animation
    std::string_view goRoutine = {};   // the match controller's routine started at the go step
    std::string_view seatProps = {};   // objects "<prefix><Colour>" that go with an absent seat ("boatTrigger_")
  };
  static const Row* rowFor(std::string_view gameType);
  // The seat's figure object of a game type ("Sumo_1"); empty for a game without a row.
  static std::string seatObjectName(std::string_view gameType, int seatIndex);

  void start() override;
  void update() override;
  pg::Routine newRoundNum();

  // The game's own finish (a car home, a balloon popped): ends it once for the winner.
  void decide(const std::string& winner);
  // Seats in play for this game and this count of people.
  bool seatPlays(int seatIndex) const;
  // The clock's verdict: the strictly highest score in play, else "Draw".
  std::string timeUpWinner() const;
  const Row* row() const { return row_; }

 private:
  GameController* gm() const;
  FigureController* figure(int seatIndex) const;
  void switchOffAbsentSeats();
  void startBots();
  void judge();
  void judgeRunners();
  void endGame(const std::string& winner);
  void cheerWinner();

  const Row* row_ = nullptr;
  int people_ = 0;
  bool botsStarted_ = false;
  // A decided round waits until every figure in play is back in it.
  bool roundDecided_ = false;
  bool gameDecided_ = false;
  bool cheered_ = false;
  bool clockStopped_ = false;
};

}  // namespace game
