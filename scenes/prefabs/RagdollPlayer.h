#pragma once
// The ragdoll player of one seat, "APR_Player_<Colour>": a thirteen-part body
// of capsules and spheres in the seat's colour, with its controller, hands,
// feet, shadow and Steal object. The body's masses, joint axes, limits and
// anchors are kept in one table in RagdollPlayer.cpp.
#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

// Builds the player standing at position (its feet on the floor there),
// facing yawDegrees about the vertical axis.
pg::GameObject* buildRagdollPlayer(pg::Scene& scene, const game::Seat& seat, pg::Vec3 position, float yawDegrees);

}  // namespace scenes

