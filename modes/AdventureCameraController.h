#pragma once
// The party board's camera: follows the seat whose turn it is and, at the
// start of a new game, tours the chests. Every move keeps the camera's height.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class GameObject;
}

namespace game {

class AdventureCameraController : public pg::Behaviour {
 public:
  PG_COMPONENT(AdventureCameraController)

  float speed = 10;                // smooth time of the moves, seconds
  pg::Vec3 offset{0, 0, 0};        // taken off the goal on the two horizontal axes
  pg::Vec3 velocity{0, 0, 0};      // the smoothing's running velocity, shared by all moves
  bool isFollowing = false;
  pg::Ref<pg::GameObject> target;

  void update() override;
  pg::Vec3 camMovePosition(pg::Vec3 p) const;
  pg::Routine showChests(std::vector<pg::Ref<pg::GameObject>> chests, std::function<void()> callback);
  pg::Routine cameraMovement(pg::Vec3 position, std::function<void()> callback);
  void followCharacter(pg::GameObject* o);
  void stopFollowing() { isFollowing = false; }

  void remapReferences(const pg::CloneMap& map) override { map.remap(target); }

 private:
  void smoothStep(pg::Vec3 goal);
};

}  // namespace game
