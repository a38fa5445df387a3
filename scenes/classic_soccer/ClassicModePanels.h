#pragma once
// The classic soccer scene's power-up pick-ups, its country tournament
// screens and its missions screen with the end-of-mission panels.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class MainScript;
class powerUps_;
}

namespace scenes {

void buildPowerUpPickups(pg::Scene& s, game::powerUps_& u, game::MainScript& main);
void buildTournamentPanels(pg::Scene& s, game::MainScript& main, pg::GameObject* root);
void buildMissionPanels(pg::Scene& s, game::MainScript& main, pg::GameObject* root);

}  // namespace scenes
