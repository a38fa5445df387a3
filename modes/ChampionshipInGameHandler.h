#pragma once
// The championship standings of a mini-game scene, on "_Scene" beside the
// match controller: after each series game it adds the points on the
// championship end panel, then hands over to the next game or names the
// champion.
#include <string>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class GameController;

class ChampionshipInGameHandler : public pg::Behaviour {
 public:
  PG_COMPONENT(ChampionshipInGameHandler)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<GameController> GC;
  // The win and draw words in the system language.
  std::string _Wins = "Wins", _Draw = "Draw";
  pg::AnimationCurve easeCurveIn;

  void start() override;
  void setChampionshipEndGameTextLanguges();
  // Winner: a seat colour or "Draw"; pCount is not used by the standings.
  void handleCsStatementStatus(const std::string& Winner, int pCount);
  pg::Routine handleCsStatementStatusNum(std::string Winner);

 private:
  bool resultTaken_ = false;
  void popScore(int seatIndex, int points, bool green);
  void setFigure(int seatIndex, const char* parameter, bool on);
  void showFinal();
};

}  // namespace game
