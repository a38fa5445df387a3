#pragma once
// The HUD of every mini-game scene and the party board: "UI Root" with the
// countdown, the clock, the seat sticks, score labels, indicators, gold and
// level bars, the in-game panel and the prompts, wired into the match controller.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class GameController;
}

namespace scenes {

// Number of seat-object entries (SumoObjects) every scene carries: the
// highest index the switch-off table names is 23.
inline constexpr int kSeatObjectEntries = 24;

// Builds "UI Root" and returns it.
pg::GameObject* buildMatchHud(pg::Scene& scene, game::GameController& gc);

}  // namespace scenes
