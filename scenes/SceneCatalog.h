#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace scenes {

// Registers the 23 build slots and the scenes outside the build table.
void registerAllScenes(pg::Engine& engine);
// What a headless run prints about the scene it played.
void describeResult(pg::Engine& engine, nlohmann::json& out);

}  // namespace scenes
