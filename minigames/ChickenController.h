#pragma once
// The Chicken game's component, as the ragdoll hands meet it: on a chicken
// (tag "Chickens_"), on a cash prop of the Steal map ("Grabble_") and on a
// seat's chicken tracker ("Chicken_1" to "Chicken_4"), which is also the
// figure Chicken seat the match controller scores. The hooks keep the catch
// and throw records; the chickens' own running, the drop zones, the figure
// play and the bots' chicken targets come with the Chicken games' issues; the
// cash prop's vanishing at a drop zone is here.
#include <string>

#include "arena/SumoGuySeat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class HandContact;

class ChickenController : public SumoGuySeat {
 public:
  PG_COMPONENT(ChickenController)
  const pg::RoutineTable* routineTable() const override;
  void awake() override;

  // On a chicken.
  bool bypassChickenAI = false;
  std::string chickenCurrentReleasedPoint;
  std::string grabSound = "chickenGrab", releaseSound = "chickenRelease";
  // On a cash prop.
  std::string thisChicken_OwnerPlayerColor;
  pg::Vec3 cashStartPos{0, 0, 0};          // local position at creation, where it falls back to
  pg::Ref<pg::GameObject> thisCashModel;   // the hidden "Items_Cash_03" while it is away
  static constexpr float kCashAwaySeconds = 2;
  // On a tracker: the hands that hold the seat's catch, per side.
  pg::Ref<HandContact> _handContact_Left, _handContact_Right;
  pg::Ref<pg::GameObject> grabbedLeft, grabbedRight;
  bool heldLeft = false, heldRight = false;
  float lastCatchTime = 0;

  // Tracker hooks; side is "Left" or "Right".
  void chickenCatched(const std::string& side, HandContact* hand, pg::GameObject* grabbed);
  void chickenThrowedSomehow(const std::string& side);
  void grabbleThrowedSomehow(const std::string& side);
  // Chicken and cash-prop hooks.
  void grabbedByARP(const std::string& colour, HandContact* hand, int layer);
  void grabbedByARP_Normal(const std::string& colour, HandContact* hand, int layer);
  void chickenRelease();
  // A cash prop that reached a drop zone: gone for a while, then it drops back
  // onto its start place from high above.
  void grabbleDisappear();
  pg::Routine grabbleDisappearReset();
  // The figure seat's point sound.
  std::string scoreSumoSound = "scoreSumoSound";
  void scoreSumo();

 private:
  void forgetSide(const std::string& side);
  void playClip(const std::string& clip);
};

}  // namespace game
