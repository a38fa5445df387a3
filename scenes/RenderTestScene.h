#pragma once
#include "platform/core/Engine.h"

namespace scenes {

// Scenes outside the build table that show the window build at work:
// "RenderTestScene" (a red box on a grey floor and a labelled button, for the
// screenshot test) and "RenderBenchScene" (four primitive characters among
// 200 props, for the frame-rate benchmark).
void registerRenderTestScenes(pg::Engine& engine);

namespace render_test {
inline constexpr const char* kTestScene = "RenderTestScene";
inline constexpr const char* kBenchScene = "RenderBenchScene";
inline constexpr const char* kBox = "RedBox";
inline constexpr const char* kButtonLabel = "TestButton/Label";
}  // namespace render_test

}  // namespace scenes
