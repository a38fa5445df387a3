#pragma once
// The tournament's menu objects: the mode button's tap, the game-picking
// cancel button and texts, the tier panel with its three tiers and the
// in-progress markers, the country picker with one button per country code,
// and the bracket with its four flag rows, prize labels and offers.
#include "platform/core/Scene.h"

namespace game {
class MenuController;
class TournamentMode;
}  // namespace game

namespace scenes {

// After the menu's game list and mode buttons are built.
void buildTournamentPanels(pg::Scene& scene, game::MenuController& menu, game::TournamentMode& tournament);

}  // namespace scenes
