#pragma once
// The scenes of build slots 1-21: the nine one-person maps and the twelve
// multi-seat ragdoll maps.
#include <string_view>

#include "platform/core/Engine.h"

namespace game {
class GameController;
struct Seat;
}  // namespace game

namespace scenes {

// Scene values of the match controller by map; a row names only what differs
// from these defaults.
struct MiniGameSceneSpec {
  std::string_view name;
  bool clock = true;     // isThisGameContainsTimeEnd
  bool gameTip = false;  // gameTrickOpen
  bool tanks = false;    // the seats ride tanks with ammunition indicators
  bool countdown = true;  // _321Mode
  int gameTime = 90;
};

const MiniGameSceneSpec* miniGameSceneSpec(std::string_view name);
void buildMiniGameScene(pg::Scene& scene, const MiniGameSceneSpec& desc);
void registerMiniGameScenes(pg::Engine& engine);

// Shared with the party board: the match controller object "_Scene" with its
// companions, the HUD and the hat sources; and a seat's Steal controller,
// floating text, shadow and (on the rider maps) rider kit.
game::GameController* buildMatchController(pg::Scene& s, const MiniGameSceneSpec& desc);
void dressSeat(pg::Scene& s, game::GameController& gc, const game::Seat& seat, pg::GameObject& player, bool tanks);

}  // namespace scenes
