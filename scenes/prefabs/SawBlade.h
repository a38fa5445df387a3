#pragma once
// What makes a saw hazard read as one: a steel blade with teeth spinning flat
// on top of its block. Visual only; the block's own collider is what kills.
#include "platform/core/Scene.h"

namespace scenes {

// On `hazard` (a block with equal x and z scale, so the blade stays round).
void addSawBlade(pg::Scene& s, pg::GameObject& hazard);

}  // namespace scenes
