#pragma once
// The grab component on each ragdoll hand. A hand that touches another seat's
// body, a grabbable prop or a chicken while its seat's stick is held (or its
// seat is a bot) holds it with a fixed joint; once a frame it decides whether
// to let go, and letting go of a held player throws and stuns that player.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class FixedJoint;
class Rigidbody;
struct Collision;
}

namespace game {

struct Seat;
class APRController;
class ChickenController;
class GameController;

class HandContact : public pg::Behaviour {
 public:
  PG_COMPONENT(HandContact)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<APRController> APR_Player;
  pg::Ref<GameController> GC;
  bool Left = false;  // the left hand
  bool hasJoint = false;

  // The last grab; a too-short hold or a forced release leaves it in place.
  pg::Ref<pg::GameObject> lastGrabbedObject;
  pg::Ref<APRController> lastGrabbedAPRController;
  int lastGrabbedLayer = 0;  // 0: nothing recorded
  float lastGrabbedTime = 0;

  // Gates of the release rules and the grab cooldowns.
  bool canThisHandGrab = true, canThisHandGrab2 = true, canThisHandGrab3 = true, canThisHandGrab4 = true;
  bool canLeftGrab = true, canRightGrab = true;

  // Tuning (scene values may override).
  float grapResetTime = 8.5f;
  float minimumHoldForceTime = 0.5f;
  pg::Vec3 forceHandReleaseVector{8500, 0, 8500};
  pg::Vec3 forceHandReleaseVectorObstacles{500, 750, 500};
  float stunPercent = 0.85f;
  float playerStunTimeDuration = 1.35f;

  void awake() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& collision) override;

  // Let go and throw what is held.
  void releaseObject();
  // Let go without a throw; the record stays.
  void deadReleaseObject();
  // Let go at once of whatever the joint holds, with no throw (a body moved
  // elsewhere cannot keep holding what it left behind).
  void letGo();

  pg::Routine handGrabbedNum();
  pg::Routine handGrabbedNum2();
  pg::Routine handGrabbedNum3();
  pg::Routine handGrabbedNum4();
  pg::Routine leftGrabStatus();
  pg::Routine rightGrabStatus();

  // The grab joint this hand made, while it holds (the wrist's own fixed joint is not it).
  pg::FixedJoint* grabJoint() const;

 private:
  const Seat* ownSeat() const;
  bool seatIsBot(const Seat& seat) const;
  bool stickHeld(const Seat& seat) const;
  bool isOtherSeatLayer(const Seat& seat, int layer) const;
  ChickenController* chickenTracker() const;
  const char* sideWord() const { return Left ? "Left" : "Right"; }
  bool punchingWithThisHand() const;
  void startCooldown();
  void record(pg::GameObject& object);
  void makeJoint(pg::Rigidbody* body);
  void breakJoint();
  void clearRecord();
  pg::Vec3 ownerFacing() const;
  pg::Routine gate(bool* flag, float seconds);

  pg::Ref<pg::FixedJoint> grabJoint_;
};

}  // namespace game
