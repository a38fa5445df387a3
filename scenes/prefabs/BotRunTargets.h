#pragma once
// Run targets for the bot seats of a multi-seat ragdoll map whose own target
// movers are not in the scene: each bot (Red, Green, Yellow) gets a marker that
// a waypoint follower walks round a loop inside the arena, a little ahead of
// the bot, so the bots run about the arena for the whole game.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

// Marker speed along the loop, units per second: slower than a running ragdoll
// (10), so the bot catches up and circles its marker as it goes.
inline constexpr float kBotRunTargetSpeed = 4.0f;

// Eight points round an ellipse on the floor, no two neighbours level in z:
// the followers judge arrival at a point by its depth (z) alone, so a level
// step would be skipped at once.
std::vector<pg::Vec3> arenaBotLoop(pg::Vec3 centre, float halfWidth, float halfDepth);

// Builds the loop ("BotRunLoop" with its nodes) and, for each bot seat's
// ragdoll in the scene that has no run target yet, a marker "<Colour>RunTarget"
// started on the loop point nearest the bot, and a free chase marker when the
// ragdoll has none. Loop points are on the floor; the nodes sit at the standing
// body's root height above them, where the bots' distance tests measure. A
// point at the world origin (the followers' "no target") is dropped; with fewer
// than two points left nothing is placed, and the bots stand and wait.
void placeBotRunTargets(pg::Scene& scene, const std::vector<pg::Vec3>& arenaLoop);

}  // namespace scenes
