#pragma once
// The nine one-person maps' obstacle courses, built from primitives along -z
// (away from the camera): floors, forks, jump pads, launchers, safe and false
// tiles, moving obstacles, checkpoints, the out-of-bounds volume and the finish
// trigger, with the waypoint course the three bots follow.
#include <array>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
}

namespace scenes {

// Where the four seats start on a course's start platform, side by side
// facing the course (yaw 180 faces -z).
inline constexpr std::array<pg::Vec3, 4> kCourseSeatStart{{{6, 0, 4}, {2, 0, 4}, {-2, 0, 4}, {-6, 0, 4}}};
inline constexpr float kCourseSeatYaw = 180;

// True for the nine maps that have a course.
bool hasCourse(std::string_view sceneName);

// Builds the course of a one-person map (its floors, level kit and bot course)
// and links the ragdolls already in the scene to it: their follow markers,
// their reset points and the out-of-bounds service, and the chase camera on Blue.
void buildOnePersonCourse(pg::Scene& s, std::string_view sceneName, game::GameController& gc);

}  // namespace scenes
