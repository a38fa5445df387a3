#pragma once
// A basketball hoop: a post, a backboard with its square, an orange ring and
// a net under it. Visual only; the scoring zone is the scene's own trigger.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

struct HoopLook {
  float ringHeight = 3.0f;  // above the ground
  float ringDiameter = 1.2f;
  pg::Color trim = pg::Color(0.9f, 0.1f, 0.1f);  // the backboard's square and the post's pad
};

// The hoop stands at `base` on the ground; its ring hangs `reach` toward
// `facing` (a ground direction) from the post, over the spot a shot goes in.
pg::GameObject* buildHoop(pg::Scene& s, const std::string& name, pg::Vec3 base, pg::Vec3 facing, float reach,
                          const HoopLook& look = {});

}  // namespace scenes
