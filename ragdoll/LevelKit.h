#pragma once
// Helpers the level kit's components share: which seat a touching body part
// belongs to, the ragdoll that owns it, and the obstacles' arrival rule.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

class APRController;

// True for the seat body layers 24 (Blue) to 27 (Yellow).
inline bool isSeatLayer(int layer) { return layer >= 24 && layer <= 27; }

// The ragdoll on the root object of a body part, or null.
APRController* ragdollOfPart(pg::GameObject& part);

// The arrival rule the back-and-forth obstacles share: a move goes on while
// the distance left is more than the body covers in `steps` steps at its speed.
inline bool stillFarFrom(pg::Vec3 at, pg::Vec3 end, float speed, float dt, float steps) {
  return glm::distance(at, end) > speed * dt * steps;
}

}  // namespace game
