#pragma once
// What the game tells the engine at start-up: the names of its physics layers,
// the keys each seat steers with on the shared keyboard, and the per-frame
// input keys the preferences store keeps off the disk.
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"

namespace game {

// The game's layers besides the seats' body layers (those are in the seat table).
namespace layers {
inline constexpr int Ground = 8;
inline constexpr int Player1 = 9;
inline constexpr int Hazard = 18;
inline constexpr int Grabbable = 22;
}  // namespace layers

// Names the game's layers ("Ground", the seat colours...), so scenes and masks find them by name.
void registerLayerNames();
// Gives the engine's seat controls each seat's keys.
void registerSeatKeys(pg::Engine& engine);
// The seats' stick input keys change every frame; the store keeps them out of the file.
void registerInputKeys(pg::Preferences& prefs);
// All of the above, and touches on 3D objects routed to what is drawn under them.
void registerWithEngine(pg::Engine& engine);

}  // namespace game
