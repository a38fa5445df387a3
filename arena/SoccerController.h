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
  pg::Ref<pg::GameObject> ball_;
  pg::Ref<pg::GameObject> thisCollider;

  void update() override;
  pg::Routine AI_() override;

 protected:
  void controlLaw() override;
  void onFigureContact(const pg::Collision& c) override;
  void resetSeatButton() override;

 private:
  bool stickHeld_ = false;
};

}  // namespace game
