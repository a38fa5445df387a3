#pragma once
// A Sumo figure seat ("Sumo_1" … "Sumo_4"): the plainest member of the figure
// controller template. The push and rope games' figures use it too.
#include "arena/FigureController.h"

namespace game {

class SumoController : public FigureController {
 public:
  PG_COMPONENT(SumoController)
  const FigureRules& rules() const override;
};

}  // namespace game
