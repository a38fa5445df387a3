#pragma once
// Scene helpers of the mini-game scenes: a holder of the match controller for
// scene bindings, the world bounds an orthographic camera sees, and a particle
// effect that removes its object when its emission is over.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Camera;
}

namespace game {

class GameController;

// Holds the match controller for the scene's bindings; no behaviour of its own.
class CamBounds : public pg::Behaviour {
 public:
  PG_COMPONENT(CamBounds)
  pg::Ref<GameController> GM;
};

struct CameraExtensions {
  struct Bounds {
    pg::Vec3 center{0, 0, 0};
    pg::Vec3 size{0, 0, 0};
  };
  // Centre at the camera, height twice the orthographic size, width by the screen's aspect, depth 0.
  static Bounds OrthographicBounds(const pg::Camera& camera);
};

// Destroys its object once the object's particle effect has run its duration.
class DestroyParticles : public pg::Behaviour {
 public:
  PG_COMPONENT(DestroyParticles)
  void start() override;
};

}  // namespace game
