#pragma once
// The twenty hats (0 is "no hat", an empty object) built from primitives, for
// every place that shows one.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace scenes {

// World scale of a hat model's root. A worn hat keeps its source's world size,
// and the one hat placed with a scale of its own (9) is given 0.02 under a hat
// point of world scale 13.2, which this matches.
inline constexpr float kHatModelScale = 0.264f;

// Hat `hat` (0-19) as a new object "Hat_<hat>" under `parent`, its root at
// world scale kHatModelScale; a number outside 0-19 gives an empty hat.
pg::GameObject* buildHatModel(pg::Scene& scene, int hat, pg::GameObject* parent = nullptr);

// The scene's hat sources "Hat_0" … "Hat_19", tagged "Hats_" and made in hat
// order (tag searches keep creation order), on a shelf "HatSources" out of view.
std::vector<pg::GameObject*> buildHatShelf(pg::Scene& scene);

// Hat `hat` as a flat front view of sprites for the canvas, "Hat_<hat>" under
// `parent`, its origin where the model's is; empty outside 1-19.
pg::GameObject* buildHatPicture(pg::Scene& scene, int hat, pg::GameObject* parent, float pixelsPerMetre);

// Gives `t` the uniform world scale `scale` under its current parent (hat
// points are built to the placement table's scale).
void setWorldScale(pg::Transform& t, float scale);

}  // namespace scenes
