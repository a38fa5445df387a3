#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"

namespace scenes {

// Registers the 23 build slots and the scenes outside the build table.
void registerAllScenes(pg::Engine& engine);
// What a headless run prints about the scene it played.
void describeResult(pg::Engine& engine, nlohmann::json& out);
// The keys the menu writes before it opens a scene for this many people; the
// party board also gets the menu's new board game.
void handOver(pg::Engine& engine, const std::string& scene, int players);
// A board game has its winner: nothing more is played. `board` keeps the board found.
bool runDecided(pg::Engine& engine, pg::Ref<pg::Component>& board);

}  // namespace scenes
