#include "ragdoll/streetExitBus.h"

#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Transition.h"
#include "ragdoll/APRController.h"

namespace game {

void streetExitBus::onCollisionEnter(const pg::Collision& collision) {
  if (!GC || !GC->GAMESTARTED_ || GC->gameController_GameOver || !collision.gameObject) return;
  const pg::GameObject& root = collision.gameObject->transform().root().gameObject();
  for (const auto& seat : seats()) {
    if (root.name != seat.playerObjectName()) continue;
    APRController* apr = GC->ragdollRef(seat).get();
    if (!apr || &apr->gameObject() != &root || !apr->isPlayerAlive) return;
    GC->_GameController_GameEndFunction(std::string(seat.name));
    GC->turnOffGameTimerCounter();
    if (auto* drive = gameObject().getComponent<pg::PositionTransition>()) {
      drive->setEnabled(true);
      drive->playForward();
    }
    board(*apr);
    return;
  }
}

// Frozen before it moves under the bus: the kinematic switch finds the bodies
// under the player object, and those moved away first would stay dynamic and
// fall off the bus.
void streetExitBus::board(APRController& winner) {
  pg::Transform& player = winner.transform();
  // Out of sight inside the bus: the body's look is the renderers under "Onesie".
  if (auto* onesie = player.find("Onesie"))
    for (auto* look : onesie->gameObject().getComponentsInChildren<pg::MeshRenderer>()) look->setEnabled(false);
  if (winner.Root)
    if (auto* other = winner.Root->transform().find("Other")) other->gameObject().setActive(false);
  winner.kinematePlayer();
  // The body parts hang side by side under "Armature", so the whole armature
  // boards with its root part.
  auto* armature = player.find("Onesie/Armature");
  if (!armature) {
    pg::logLine(gameObject().name, ": the winner has no \"Onesie/Armature\" to board");
    return;
  }
  armature->setParent(&transform());
}

}  // namespace game
