/*
 * Gives the scene's main camera a parent rig that follows a list of objects.
 * followFiguresWithCamera only gathers the figures by name and hands them to
 * followSeatsWithCamera, which does the building.
 */
#include "scenes/prefabs/SeatCameraRig.h"

#include <string>

#include "arena/FigureReferee.h"
#include "match/Seat.h"
#include "match/SeatFollowCamera.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace scenes {

game::SeatFollowCamera* followSeatsWithCamera(pg::Scene& s, const std::vector<pg::GameObject*>& seats) {
  auto* camObject = s.find("Main Camera");
  auto* cam = camObject ? camObject->getComponent<pg::Camera>() : nullptr;
  // Leaves before the rig is created, so a scene without a camera stays unchanged.
  if (!cam) return nullptr;
  auto* rig = s.create("CameraRig");
  rig->transform().setPosition(camObject->transform().position());
  camObject->transform().setParent(&rig->transform(), true);
  auto* follow = rig->addComponent<game::SeatFollowCamera>();
  follow->cam = cam;
  // Null entries are skipped, which lets callers pass a failed lookup straight in.
  for (auto* o : seats)
    if (o) follow->followSeats.push_back(o);
  // Control names are added for every seat, even one with no object to follow.
  for (const auto& seat : game::seats()) {
    follow->controlNames.push_back(seat.joystickObjectName());
    follow->controlNames.push_back("tankControlButton_" + std::string(seat.name));
  }
  return follow;
}

game::SeatFollowCamera* followFiguresWithCamera(pg::Scene& s, std::string_view gameType) {
  std::vector<pg::GameObject*> figures;
  for (const auto& seat : game::seats())
    figures.push_back(s.findIncludingInactive(game::FigureReferee::seatObjectName(gameType, seat.index)));
  return followSeatsWithCamera(s, figures);
}

}  // namespace scenes
