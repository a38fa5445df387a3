#pragma once
// Puts a scene's "Main Camera" on the rig "CameraRig" whose follow camera
// frames the seats' moving objects (see game::SeatFollowCamera).
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {
class SeatFollowCamera;
}

namespace scenes {

game::SeatFollowCamera* followSeatsWithCamera(pg::Scene& s, const std::vector<pg::GameObject*>& seats);
// The figure scene of this game type: its seats' figure objects ("Sumo_1" …).
game::SeatFollowCamera* followFiguresWithCamera(pg::Scene& s, std::string_view gameType);

}  // namespace scenes
