// "Sumo": four figures on a round ring inside "ColSphere"; a figure that leaves
// it is out for the round, and three round wins take the game.
#include <cmath>

#include "arena/SumoController.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/arena/SumoRing.h"

namespace scenes::arena {

namespace {
constexpr float kSumoDrag = 0.8f;
}  // namespace

void buildSumoRing(pg::Scene& s, float flagRadius) {
  buildRoundFloor(s, "SumoRing", {0, 0, 0}, kRingRadius, pg::Color(0.85f, 0.78f, 0.6f));
  buildSphereTrigger(s, "ColSphere", {0, 0, 0}, kRingRadius + 1);
  // A charging bot is released where it meets one of these; a ring of them, close enough to leave no gap.
  const int flags = static_cast<int>(std::ceil(2 * 3.14159265f * flagRadius / 3));
  for (int i = 0; i < flags; ++i) {
    const float t = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(flags);
    buildBoxTrigger(s, "SumoAIStopFlag", {flagRadius * std::cos(t), 0.8f, flagRadius * std::sin(t)}, {3.5f, 2, 3.5f});
  }
}

void buildSumoScene(pg::Scene& s) {
  auto& gc = buildFigureStage(s, {{0, 17, 14}, {50, 180, 0}});
  buildSumoRing(s, kSumoFlagRadius);
  buildRingSeats<game::SumoController>(s, gc, "Sumo", gc.Sumo_C);
  // Less drag than the other figures: a figure knocked by a charge slides far
  // enough to leave the ring, where a charger is braked at the flags.
  for (auto& figure : gc.Sumo_C)
    if (figure && figure->m_Rigidbody) figure->m_Rigidbody->setDrag(kSumoDrag);
}

}  // namespace scenes::arena
