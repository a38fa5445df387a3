#pragma once
// A figure Soccer seat ("Soccer_1" … "Soccer_4"): steered by its seat's stick
// instead of the one-button spin; in one-person play seat 2 is a bot that
// chases the ball.
#include <string>

#include "arena/FigureController.h"

namespace game {

class SoccerController : public FigureController {
 public:
  PG_COMPONENT(SoccerController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  std::string controllerType;
  float soccerPlayerForceFactor = 10;
  std::string scoreSoccerWistleSound = "scoreSoccerWistleSound",
              scoreSoccerWistleEndSound = "scoreSoccerWistleEndSound", scoreGoalNetSound = "scoreGoalNetSound";
  pg::Ref<pg::GameObject> ball_;
  pg::Vec2 lastDirectionsFor_AI_Player_2{0, 0};
  pg::Ref<pg::GameObject> thisCollider;
  pg::Ref<pg::GameObject> Joystick;

  void update() override;
  pg::Routine AI_() override;
  void scoreGoalNet();
  void scoreSoccerWistle();
  void scoreSoccerWistleEnd();

 protected:
  void controlLaw() override;
  void onFigureContact(const pg::Collision& c) override;
  void resetSeatButton() override;

 private:
  bool stickHeld_ = false;
};

}  // namespace game
