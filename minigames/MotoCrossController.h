#pragma once
// A MotoCross bike seat ("MotoCross_1" … "MotoCross_4"): steered by its seat's
// stick, it races a lap of ten ordered checkpoints to "FinishLine", and the
// match controller counts the laps. A bike that dies stays down.
#include "arena/FigureVehicle.h"

namespace game {

class MotoCrossController : public FigureVehicle {
 public:
  PG_COMPONENT(MotoCrossController)
  const FigureRules& rules() const override { return figure_rules::MotoCross; }
  const VehicleRules& vehicle() const override { return vehicle_rules::MotoCross; }

  void start() override;
  // A dead bike stays where it fell for the rest of the game.
  void resetSumoPlayer() override {}

 protected:
  void lapCounted() override;
  const BotTuning* botTuning() const override;
};

}  // namespace game
