#pragma once
// Registers every scene and template of the game with an engine, and the
// command-line run that plays a scene headless.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace game {

// The build table: slot 0 the menu, 1-9 the one-person maps, 10-21 the
// multi-seat maps, 22 the party board.
const std::vector<std::string>& buildSlotNames();

void registerGame(pg::Engine& engine);
// Built-in defaults of the settings (addresses, ids, switches).
void applyDefaultSettings(pg::Settings& settings);

// Adds what the running scene reports (winner, game over) to a headless result.
void describeResult(pg::Engine& engine, nlohmann::json& out);
// The hand-over keys the menu writes before it opens a scene for this many people.
void handOver(pg::Engine& engine, const std::string& scene, int players);
// The run has nothing more to play (a board game has its winner). `board` keeps the
// board found, so it is looked for once, not every frame.
bool runDecided(pg::Engine& engine, pg::Ref<pg::Component>& board);

}  // namespace game
