/*
 * Turns cash entering a zone into a score for the zone's colour and makes its last holder let go.
 * start() settles the controller and the colour once, and onTriggerEnter() then scores, hides the
 * cash and releases it, in that order. The release runs from the cash's owner colour to that
 * seat's ragdoll, on to the chicken object it refers to, and to the hand contacts kept there.
 */
#include "ragdoll/releaseTriggerScript.h"

#include "match/GameController.h"
#include "match/Seat.h"
#include "menu/GameTable.h"
#include "minigames/ChickenController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "ragdoll/APRController.h"
#include "ragdoll/HandContact.h"

namespace game {

namespace {
constexpr std::string_view kZonePrefix = "Release_Trigger_";
}

void releaseTriggerScript::start() {
  if (scene().buildIndex() != kMenuSlot)
    if (auto* o = scene().find("_Scene")) GC = o->getComponent<GameController>();
  const std::string& name = gameObject().name;
  // Searching at position 0 only tests the start of the name: "Release_Trigger_Red" leaves "Red"
  // for the seat lookup.
  if (name.rfind(kZonePrefix, 0) != 0) return;
  if (const Seat* seat = seatByName(std::string_view(name).substr(kZonePrefix.size())))
    thisReleaseColor = std::string(seat->name);
}

bool releaseTriggerScript::isCollidedPlayer(std::string_view rootObjectName) {
  for (const auto& seat : seats())
    if (rootObjectName == seat.playerObjectName()) return true;
  return false;
}

void releaseTriggerScript::onTriggerEnter(pg::Collider& other) {
  pg::GameObject& prop = other.gameObject();
  if (!prop.compareTag("CanBeGrabbed") || prop.name != "Grabble_") return;
  auto* cash = prop.getComponent<ChickenController>();
  if (!cash || thisReleaseColor.empty()) return;
  if (GC) GC->GameController_GameRound(thisReleaseColor);
  cash->grabbleDisappear();

  // A missing owner stops only the release; the score and the disappearance have already happened.
  const Seat* owner = seatByName(cash->thisChicken_OwnerPlayerColor);
  if (!GC || !owner) return;
  APRController* holder = GC->ragdollRef(*owner).get();
  auto* trackerObject = holder ? holder->thisChickenPlayerObject.get() : nullptr;
  auto* tracker = trackerObject ? trackerObject->getComponent<ChickenController>() : nullptr;
  if (!tracker) return;
  if (auto* left = tracker->_handContact_Left.get()) {
    pg::logLine("AI Chicken - HandContact Doesnt Null Left");
    left->releaseObject();
  }
  if (auto* right = tracker->_handContact_Right.get()) {
    pg::logLine("AI Chicken - HandContact Doesnt Null Right");
    right->releaseObject();
  }
}

}  // namespace game
