#pragma once
// The figure games' rig and hats: the bone chain every figure model carries
// down to its neck bone, and the three figure hat sets on "_Scene".
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace scenes {

// "Hips_jnt" at `hips` under `model`, then "Spine_jnt", "Spine_jnt 1",
// "Chest_jnt" and "Neck_jnt", each under the one before, rising evenly to
// `neckAboveHips`. The neck bone is turned so its local -x points up the neck
// and given the world scale `neckWorldScale`, as the hat placement table
// expects; returns the neck bone.
pg::GameObject* buildNeckChain(pg::Scene& s, pg::GameObject& model, pg::Vec3 hips, float neckAboveHips,
                               float neckWorldScale);

// The three figure hat sets beside the match controller.
void addFigureHatSets(pg::GameObject& controller);

}  // namespace scenes
