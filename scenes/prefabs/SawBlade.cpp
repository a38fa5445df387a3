/*
 * Hangs a disc on the hazard block and makes the teeth and hub its children, so a single looping
 * turn on the disc spins the whole blade.
 */
#include "scenes/prefabs/SawBlade.h"

#include <cmath>

#include "platform/render/Primitives.h"
#include "platform/ui/Transition.h"

namespace scenes {

void addSawBlade(pg::Scene& s, pg::GameObject& hazard) {
  constexpr int kTeeth = 10;
  constexpr float kPi = 3.14159265f;
  const pg::Color steel(0.82f, 0.84f, 0.88f), dark(0.2f, 0.2f, 0.22f);
  // In the block's unit space: the blade lies just over its top face and reaches past its sides.
  auto* blade = pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "SawBladeDisc", &hazard,
                                    {.position = {0, 0.56f, 0}, .scale = {1.3f, 0.04f, 1.3f}, .color = steel});
  for (int i = 0; i < kTeeth; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kTeeth;
    // Positions are in the disc's own space, where 0.5 is the rim. The yaw of -a turns a tooth to
    // face outward and the extra 45 points a corner out: tooth 1, at 36 degrees, gets yaw 9.
    pg::createPrimitive(s, pg::PrimitiveType::Box, "SawBladeTooth", blade,
                        {.position = {0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, .scale = {0.14f, 1, 0.14f},
                         .eulerAngles = {0, -a * 180 / kPi + 45, 0}, .color = steel});
  }
  pg::createPrimitive(s, pg::PrimitiveType::Cylinder, "SawBladeHub", blade,
                      {.position = {0, 0.6f, 0}, .scale = {0.25f, 1.2f, 0.25f}, .color = dark});
  auto* spin = blade->addComponent<pg::RotationTransition>();
  // 0 and 360 are the same pose, so the loop restarts without a visible jump.
  spin->from = {0, 0, 0};
  spin->to = {0, 360, 0};
  spin->duration = 0.6f;
  spin->style = pg::TransitionStyle::Loop;
  spin->playForward();
}

}  // namespace scenes
