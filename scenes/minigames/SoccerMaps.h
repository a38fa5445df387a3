#pragma once
// The Soccer map's pitch: the ball "soccerBall_" with its ball script, the
// four arena walls, and at each end a goal with its posts, nets and trigger.
// Blue and Green start on the +x half and defend the goal there
// ("blueGoalTrigger"); Red and Yellow defend the -x goal ("redGoalTrigger").
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

void buildSoccerPitch(pg::Scene& s, pg::Vec3 kickOff);

// The one-person bot (Red) runs at the ball.
void aimSoccerBots(pg::Scene& s);

}  // namespace scenes
