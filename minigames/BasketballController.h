#pragma once
// A Basketball figure seat ("Basketball_1" … "Basketball_4"): it takes a ball
// ("BasketballBalls_") by running into it, bounces it audibly while carrying,
// and shoots it in a "boatTrigger_<Colour>" basket for that colour. The balls
// carry this component too, with isThisChicken set.
#include <string>
#include <vector>

#include "minigames/CarryFigure.h"

namespace game {

class BasketballController : public CarryFigure {
 public:
  PG_COMPONENT(BasketballController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  pg::Ref<pg::GameObject> blueScoreIndicator, redScoreIndicator, greenScoreIndicator, yellowScoreIndicator;
  float basketballShootYFactor = 125;
  std::string basketballerShootSound = "basketballerShootSound", basketScoreSumo = "basketScoreSumo",
              basketballerGrabBallSound = "basketballerGrabBallSound";
  std::vector<pg::Ref<pg::GameObject>> BasketballBalls_;

  void start() override;
  void update() override;
  void DestroyTank() override;
  void resetSumoPlayer() override;
  pg::Routine AI_() override;

  void BasketballerGrabBall();
  void BasketballerGrabBallLoop();
  void BasketballerShoot();
  void BasketballerBasketSound();
  void releaseChicken(const std::string& colour) override;
  pg::Routine BasketballerGrabBallLoopNum();

  std::vector<pg::Ref<pg::GameObject>>& items() override { return BasketballBalls_; }
  std::string_view itemName() const override { return "BasketballBalls_"; }

 protected:
  void scoreDelivery(const std::string& colour) override;
  void itemTaken() override;

 private:
  void buzz() const;
};

}  // namespace game
