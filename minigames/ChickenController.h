#pragma once
// The Chicken game's component in its three roles: a seat controller
// ("Chicken_1" to "Chicken_4", riding on its seat's ragdoll, keeping the hands'
// catch records and choosing a bot seat's targets), a chicken ("Chicken_",
// tag "Chickens_", which flees from facing seats, follows the walls and scores
// in the pens) and, in cash mode, a cash prop of the Steal map ("Grabble_",
// tag "CanBeGrabbed"). The seat controller is also the figure Chicken seat the
// match controller's point routine plays its sound on, and on the figure Chicken
// scene a stick figure that carries a chicken to a boat.
#include <memory>
#include <string>
#include <vector>

#include "minigames/CarryFigure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class Material;
class Rigidbody;
class Animator;
}  // namespace pg

namespace game {

class HandContact;
class GameController;
class APRController;

class ChickenController : public CarryFigure {
 public:
  PG_COMPONENT(ChickenController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  // --- scene -------------------------------------------------------------------
  bool classicGrabblingMode = false;
  std::vector<pg::Ref<pg::GameObject>> greenBlocks_Enable, greenBlocks_Disable, yellowBlocks_Enable,
      yellowBlocks_Disable;
  pg::Ref<pg::GameObject> thisReleasePoint;
  bool isThisChicken_IdleSound = false;
  std::string grabChicken = "chickenGrab", releaseChickenSound = "chickenRelease",
              chickenIdleSound = "chickenIdleSound";
  std::shared_ptr<pg::Material> blueChicken, redChicken, greenChicken, yellowChicken;
  float minimumHoldForceTime = 1.25f;
  pg::Vec3 middleVector{-57.11f, 2, -89.03f};

  // --- state ---------------------------------------------------------------------
  std::string chickenCurrentReleasedPoint;
  bool isThisPlayer_GotChicken_Left = false, isThisPlayer_GotChicken_Right = false;
  pg::Ref<pg::GameObject> thisPlayerCurrentGottedChicken_Left, thisPlayerCurrentGottedChicken_Right;
  float thisPlayerCurrentGottedChicken_GrabTime = 0;
  pg::Ref<HandContact> _handContact_Left, _handContact_Right;
  std::string thisChicken_OwnerPlayerColor;
  bool isThisChickenOnEdge = false;
  bool isThisChickenScorePlussed = false;
  bool bypassChickenAI = false;
  bool chickenAvailableForNextRoamTarget = true;
  pg::Vec2 lastDirectionsOfLastPlayer{0, 0};
  pg::Vec2 lastDirectionsOfLastWall{0, 0};
  pg::Ref<pg::GameObject> lastChasedPlayerObj;
  std::vector<pg::Ref<pg::GameObject>> Chickens_, Grabbles_;
  bool findNewTargetForAIinUpdate = false;
  float findNewTargetForAIinUpdateTime = 0;
  float chickenRunStraigtTime = 5;
  int chickenWallHitCount = 10;
  bool isThisChickenCanHitNewTrigger = true;
  pg::Ref<pg::GameObject> thisCashModel;
  pg::Vec3 cashStartPos{0, 0, 0};
  float lastButtonClick4 = 0;

  // --- engine handlers -----------------------------------------------------------
  void awake() override;
  void start() override;  // a seat controller also makes its figure "SumoGuy"
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(pg::Collider& other) override;
  void onTriggerStay(pg::Collider& other) override;
  void onTriggerExit(pg::Collider& other) override;
  void onCollisionEnter(const pg::Collision& collision) override;

  // --- called by the hands, the release zones and the match controller -------------
  // side is "Left" or "Right".
  void chickenCatched(const std::string& side, HandContact* hand, pg::GameObject* item);
  void grabbedByARP(const std::string& colour, HandContact* hand, int layer);
  void grabbedByARP_Normal(const std::string& colour, HandContact* hand, int layer);
  void chickenRelease();
  void chickenThrowedSomehow(const std::string& side);
  void grabbleThrowedSomehow(const std::string& side);
  void grabbleDisappear();

  // --- own operations --------------------------------------------------------------
  void findNewTarget();
  void findNewChickenInstant();
  void findNewGrabbleInstant();
  void goBase();
  static bool IsLookingAtObject(const pg::Transform& looker, pg::Vec3 target, float angle);
  static std::string isDirRightorLeft_X(const pg::Transform& item, const pg::Transform& chaser);
  static std::string isDirRightorLeft_Z(const pg::Transform& item, const pg::Transform& chaser);
  void sumoHitObjectPlay2();
  // --- the figure seat -------------------------------------------------------------
  void releaseChicken(const std::string& colour) override;
  pg::Routine AI_() override;
  std::vector<pg::Ref<pg::GameObject>>& items() override { return Chickens_; }
  std::string_view itemName() const override { return "Chicken_"; }
  // Every object of that name, in the order the name search hands them out.
  std::vector<pg::Ref<pg::GameObject>> findObjectsNamed(const std::string& name) const;

  // --- timed routines ----------------------------------------------------------------
  pg::Routine findNewChicken();
  pg::Routine findNewGrabble_();
  pg::Routine chickenAI_FollowPass();
  pg::Routine playChickenIdleSound();
  pg::Routine bypassFlagReturn();
  pg::Routine isThisChickenCanHitNewTriggerNum();
  pg::Routine findNewTargetForAIinUpdateNum();
  pg::Routine grabbleDisappearReset();
  pg::Routine randomGoBaser();

 protected:
  void scoreDelivery(const std::string& colour) override;

 private:
  // A seat controller with the figure's objects (the figure Chicken scene).
  bool isFigureSeat() const { return isSeatController() && Joystick; }
  bool isSeatController() const { return !isThisChicken; }
  bool isPlainChicken() const { return isThisChicken && !classicGrabblingMode; }
  bool isCashProp() const { return isThisChicken && classicGrabblingMode; }
  GameController* gm() const;
  APRController* seatRagdoll() const;
  bool seatIsBotSeat() const;  // "Chicken_2" … "Chicken_4" with a multi-seat bot ragdoll
  void fleeTest();
  void wallSteer(const std::string& trigger);
  void releaseHeldInPen();
  void releaseAtBase();
  void forgetSide(const std::string& side, bool cash);
  void targetRandomItem(const std::vector<pg::Ref<pg::GameObject>>& items);
  void clearAnimation();
  void setAnim(const char* name, bool on);
  void playClip(const std::string& clip, float volume);
  bool effectsMuted() const;
};

}  // namespace game
