#pragma once
// The scenes of build slots 1-22: the nine one-person maps, the twelve
// multi-seat ragdoll maps and the party board.
#include <string_view>

#include "platform/core/Engine.h"

namespace scenes {

// Scene values of the match controller that differ by map.
struct MiniGameSceneSpec {
  std::string_view name;
  bool countdown;      // _321Mode
  bool clock;          // isThisGameContainsTimeEnd
  int gameTime;
  bool gameTip;        // gameTrickOpen
  bool tanks;          // the seats ride tanks with ammunition indicators
};

const MiniGameSceneSpec* miniGameSceneSpec(std::string_view name);
void buildMiniGameScene(pg::Scene& scene, const MiniGameSceneSpec& desc);
void registerMiniGameScenes(pg::Engine& engine);

}  // namespace scenes
