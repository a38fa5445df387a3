#pragma once
// The shared follow camera of the mini-games: on a rig object above the main
// camera, it moves the camera (its tilt and view angle stay as authored) so
// that every seat still in play shows whole, clear of the HUD's score band and
// the screen's edges, and comes as close as that allows, never nearer than
// minDistance. It eases toward that place, so a burst of speed or a seat
// leaving the group never jolts the view. The camera rests at the rig's
// origin; its local position is left to shakes.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Camera;
class MeshRenderer;
class Sprite;
class Widget;
struct FramingLens;
struct FramingWindow;
}

namespace game {

class SeatFollowCamera : public pg::Behaviour {
 public:
  PG_COMPONENT(SeatFollowCamera)

  // Each seat's moving object (ragdoll, figure or vehicle); switched-off ones
  // and figures out of the round are skipped.
  std::vector<pg::Ref<pg::GameObject>> followSeats;
  pg::Ref<pg::Camera> cam;
  // Fractions of the screen kept clear: the score boxes, the clock and the
  // corner sticks' tops along the top, a thin margin on the other edges. Both
  // leave room for the lag of the easing behind a fast vehicle.
  float topBand = 175.0f / 720.0f;
  float edgeMargin = 0.04f;
  // What the easing may never cross: the score band itself and the screen's
  // edges. A seat moving faster than the easing pushes the camera at once.
  float hardTopBand = 155.0f / 720.0f;
  float hardEdgeMargin = 0.03f;
  // The seats' on-screen controls (sticks, seat buttons) by object name. Those
  // drawn at the moment are kept clear of seats too, where the view can manage
  // it: a thumb on the stick would hide the seat under it.
  std::vector<std::string> controlNames;
  // World units between the camera and the nearest framed point, at least.
  float minDistance = 9;
  // Easing rate per scaled second.
  float followSpeed = 4;
  // A seat whose body has dropped below this height has left the play area
  // (fallen off a ring or a platform) and no longer pulls the camera.
  float lowestY = -4;
  // One flung this high (a figure hit by a street car) is out of play until it lands.
  float highestY = 25;

  void start() override;
  void lateUpdate() override;

  // Where the camera would stand to frame the seats now; false with no seat to frame.
  bool goal(pg::Vec3& out) const;

 private:
  // Eight bounding corners per framed seat, seat after seat.
  std::vector<pg::Vec3> framedPoints() const;
  // The drawn controls' screen rects, in fractions of the screen.
  std::vector<pg::FramingWindow> drawnControls() const;
  // The goal within the window that also keeps every seat off the controls,
  // where one exists; else the plain goal in the window. clear tells which.
  bool goalClearOf(const pg::FramingLens& lens, const pg::FramingWindow& window, const std::vector<pg::Vec3>& points,
                   const std::vector<pg::FramingWindow>& controls, pg::Vec3& out, bool& clear) const;
  // The named controls and their pictures, gathered again only when the
  // scene's components or its hierarchy changed (found by name anywhere).
  struct Control {
    pg::Ref<pg::Widget> widget;
    std::vector<pg::Ref<pg::Sprite>> sprites;
  };
  mutable std::vector<Control> controls_;
  mutable uint64_t controlsRevision_ = ~uint64_t{0}, controlsParents_ = ~uint64_t{0};
  // Each seat's meshes (switched-off ones too), gathered again only when
  // something changed under a seat: the walk over every part of every seat is
  // too dear for each frame, and shots come and go elsewhere all the time.
  const std::vector<pg::Ref<pg::MeshRenderer>>& meshesOf(size_t seat) const;
  mutable std::vector<std::vector<pg::Ref<pg::MeshRenderer>>> meshes_;
  struct GatheredSeat {
    pg::Ref<pg::GameObject> object;
    uint64_t revision;
  };
  mutable std::vector<GatheredSeat> meshesSeats_;
};

}  // namespace game
