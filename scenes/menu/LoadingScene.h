#pragma once
#include "platform/core/Scene.h"

namespace scenes {

// The loader's scene (registered by name, outside the build table): a
// progress line while build slot 1 loads in the background.
inline constexpr const char* kLoadingSceneName = "Loading";
void buildLoadingScene(pg::Scene& scene);

}  // namespace scenes
