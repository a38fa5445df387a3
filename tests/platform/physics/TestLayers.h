#pragma once
#include "platform/physics/Layers.h"

namespace physics_test {

// Layers of these scenes, named as a game would name them at start-up.
inline constexpr int kGroundLayer = 8;
inline constexpr int kHazardLayer = 18;
inline constexpr int kFigureLayer = 24;  // figure i stands on kFigureLayer + i
inline constexpr int kOtherFigureLayer = 25;
inline void nameTestLayers() {
  pg::Layers::setName(kGroundLayer, "Ground");
  pg::Layers::setName(kHazardLayer, "Hazard");
  pg::Layers::setName(kFigureLayer, "FigureA");
  pg::Layers::setName(kOtherFigureLayer, "FigureB");
}

}  // namespace physics_test
