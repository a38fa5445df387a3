#pragma once
// Helpers the level kit's components share: which seat a touching body part
// belongs to, and the ragdoll that owns it.
#include "platform/core/GameObject.h"

namespace game {

class APRController;

// True for the seat body layers 24 (Blue) to 27 (Yellow).
inline bool isSeatLayer(int layer) { return layer >= 24 && layer <= 27; }

// The ragdoll on the root object of a body part, or null.
APRController* ragdollOfPart(pg::GameObject& part);

}  // namespace game
