#pragma once
// The out-of-bounds volume of a ragdoll map ("OutOffBounds"). A body part that
// enters it puts its ragdoll back at the seat's reset point, or, in the
// KnockOut elimination mode, kills it. It also moves whole ragdolls for other
// code: the ragdoll's teleport, reset and kinematic forwarders land here.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
}

namespace game {

struct Seat;
class MiniGameController;
class APRController;

class PlayerOutOfBounds : public pg::Behaviour {
 public:
  PG_COMPONENT(PlayerOutOfBounds)

  bool instantDeadMode = false;  // elimination: entering kills instead of respawning
  std::string workModeType;      // kind of elimination; only "KnockOut" acts
  pg::Ref<MiniGameController> _miniGameController;
  pg::Ref<pg::GameObject> APR_Player_Blue, APR_Player_Red, APR_Player_Green, APR_Player_Yellow;
  pg::Ref<pg::GameObject> APR_Root_Blue, APR_Root_Red, APR_Root_Green, APR_Root_Yellow;
  // Found at creation on "ResetPointBlue" ... "ResetPointYellow".
  pg::Ref<pg::GameObject> resetPointBlue, resetPointRed, resetPointGreen, resetPointYellow;
  bool instantCameraUpdate = false;
  pg::Ref<pg::GameObject> cam;
  bool checkedTrigger = false;
  std::vector<pg::Ref<pg::Rigidbody>> PlayerPhysics;

  void awake() override;
  void onTriggerEnter(pg::Collider& other) override;

  void teleportPlayer(float x, float y, float z, const std::string& playerColor, bool respawnSoundPlay);
  void resetPlayer(const std::string& Col, bool respawnSound);
  void kinematePlayer(const std::string& kColor);
  void unkinematePlayer(const std::string& kColor);
  void playerMeshDisabler(pg::GameObject* meshRoot);

 private:
  pg::Ref<pg::GameObject>& playerObject(const Seat& seat);
  pg::Ref<pg::GameObject>& rootBody(const Seat& seat);
  pg::Ref<pg::GameObject>& resetPoint(const Seat& seat);
  APRController* ragdollOf(const Seat& seat);
  void collectBodies(const Seat& seat);
  void setCollectedKinematic(bool on);
  // The shared move: bodies kinematic, the player object to the target, the
  // root back on its place in it and every part in its standing rest pose
  // round the root, at rest, bodies physical again.
  void moveRagdoll(const Seat& seat, pg::Vec3 target);
  // The seat's hands let go, and so does every hand that holds the seat's body.
  void releaseGrabs(const Seat& seat);
  // Each body under a seat's player object as built (standing), as a pose in
  // its root's frame.
  struct RestPart {
    pg::Ref<pg::Rigidbody> body;
    pg::Vec3 offset{0, 0, 0};
    pg::Quat rotation{1, 0, 0, 0};
  };
  void recordRestPose(const Seat& seat);
  // Where each seat's root sits in its player object as built.
  std::array<pg::Vec3, 4> rootRest_{};
  std::array<std::vector<RestPart>, 4> restPose_;
  void respawn(const Seat& seat, APRController& apr);
  // The seat's reset point, moved aside when another body stands on it.
  pg::Vec3 respawnTarget(const Seat& seat, pg::Vec3 point);
  void eliminate(const Seat& seat, APRController& apr);
  // A bot on a one-person map resumes from the node of its last checkpoint.
  void resumeBotFollower(const Seat& seat);
};

}  // namespace game
