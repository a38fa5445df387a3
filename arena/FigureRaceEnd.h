#pragma once
// Ends the figure car and truck games once, on "_Scene" beside the referee:
// one row per game type says at which score a seat wins, or what must be left
// for the game to go on. The clock's end is the referee's.
#include <set>
#include <string>
#include <string_view>

#include "match/FigureGames.h"
#include "platform/core/Component.h"

namespace game {

class GameController;
class FigureReferee;

class FigureRaceEnd : public pg::Behaviour {
 public:
  PG_COMPONENT(FigureRaceEnd)

  // What keeps a game going besides its clock.
  enum class Until : uint8_t {
    WinScore,        // a seat's points reach the win score
    NobodyToCarry,   // someone waits or rides in a taxi
    NothingToCut,    // every colour still has a wreck left whole
  };
  struct Row {
    std::string_view game;
    Until until;
    int GameController::*winScore;  // WinScore only
  };
  static const Row* rowFor(std::string_view gameType);

  void start() override;
  void update() override;
  bool decided() const { return decided_; }

 private:
  GameController* gm() const;
  bool finished(const Row& row);
  const Row* row_ = nullptr;
  bool decided_ = false;
  // The colours that had wrecks at the go (an absent seat's are switched off by then).
  std::set<std::string> huntedColours_;
};

}  // namespace game
