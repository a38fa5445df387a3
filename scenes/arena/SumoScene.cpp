// "Sumo": four figures on a round ring inside "ColSphere"; a figure that leaves
// it is out for the round, and three round wins take the game.
#include <cmath>

#include "arena/SumoController.h"
#include "scenes/arena/SumoRing.h"

namespace scenes::arena {

void buildSumoRing(pg::Scene& s) {
  buildRoundFloor(s, "SumoRing", {0, 0, 0}, kRingRadius, pg::Color(0.85f, 0.78f, 0.6f));
  buildSphereTrigger(s, "ColSphere", {0, 0, 0}, kRingRadius + 1);
  // A charging bot is released where it meets one of these, short of the rim.
  for (int i = 0; i < 16; ++i) {
    const float t = 3.14159265f * static_cast<float>(i) / 8;
    buildBoxTrigger(s, "SumoAIStopFlag", {8 * std::cos(t), 0.8f, 8 * std::sin(t)}, {3, 2, 3});
  }
}

void buildSumoScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{0, 17, 14}, {50, 180, 0}});
  buildSumoRing(s);
  buildRingSeats<game::SumoController>(s, gc, "Sumo", gc.Sumo_C);
}

}  // namespace scenes::arena
