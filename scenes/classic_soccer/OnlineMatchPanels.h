#pragma once
// The ladder match's screens of the classic soccer scene: the rooms, the
// search and reveal, the end panel with its rematch dialog, the network
// dialog, and the figures the match dresses.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class ApiClass_;
class MainScript;
}  // namespace game

namespace scenes {

void buildOnlineMatchPanels(pg::Scene& s, game::MainScript& main, game::ApiClass_& api, pg::GameObject* onlinePanel);

}  // namespace scenes
