#pragma once
// The ragdoll player of one seat, "APR_Player_<Colour>": a thirteen-part body
// of capsules and spheres in the seat's colour, with its controller, hands,
// feet, shadow and Steal object. The body's masses, joint axes, limits and
// anchors are kept in one table in RagdollBody.cpp.
#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

// Where a ragdoll map's camera stands so the sticks read the way they look.
// A ragdoll faces away from its root joint's target, so a stick pushed up
// walks it toward -z and one pushed right toward -x. The camera therefore
// stands on the +z side, turned half round (yaw 180) and tilted down over the
// arena: then -z is away from the viewer (up on the screen) and -x is screen
// right.
struct CameraPose {
  pg::Vec3 position;
  pg::Vec3 eulerAngles;  // degrees: pitch down, yaw, roll
};
inline constexpr CameraPose kRagdollMapCamera{{0, 18, 20}, {42, 180, 0}};

// Builds the player standing at position (its feet on the floor there),
// facing yawDegrees about the vertical axis.
pg::GameObject* buildRagdollPlayer(pg::Scene& scene, const game::Seat& seat, pg::Vec3 position, float yawDegrees);

}  // namespace scenes

