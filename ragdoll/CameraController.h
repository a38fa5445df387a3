#pragma once
// The chase camera of the ragdoll maps: glides toward a reference point that
// moves with the followed player and tilts down less as that player climbs.
// Eases by a fixed fraction per frame, so it is tuned for 60 frames a second.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Camera;
}

namespace game {

class CameraController : public pg::Behaviour {
 public:
  PG_COMPONENT(CameraController)

  pg::Ref<pg::GameObject> APRRoot;     // the followed root body; its height sets the tilt
  pg::Ref<pg::GameObject> followZRef;  // the point the camera glides to
  pg::Vec3 followVector{0, 0, 0};      // added to the reference point
  float smoothness = 0.25f;            // the start handler sets 0.04
  float smoothness2 = 0.2f;
  float defaultXAngle = 35;
  float maxXAngle = 40, minXAngle = 30;
  pg::Ref<pg::Camera> cam;

  void start() override;
  void update() override;

  // The downward tilt, in degrees, for a root at height y.
  float tiltFor(float y) const;
};

}  // namespace game
