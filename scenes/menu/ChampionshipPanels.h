#pragma once
// The championship's menu objects: the mode panel with its two starts, the
// random-games and chosen-games panels with their slots, the starting notice,
// the five-game picker's buttons and texts, the home battle-royale button,
// and the game tiles' list that the draw and the reveal read.
#include "platform/core/Scene.h"

namespace game {
class MenuController;
class ChampionshipMode;
}  // namespace game

namespace scenes {

// After the menu's panels and game tiles are built.
void buildChampionshipPanels(pg::Scene& scene, game::MenuController& menu, game::ChampionshipMode& championship);

}  // namespace scenes
