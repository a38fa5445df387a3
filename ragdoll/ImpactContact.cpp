#include "ragdoll/ImpactContact.h"

#include "match/GameController.h"
#include "menu/GameTable.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "ragdoll/APRController.h"
#include "ragdoll/LevelKit.h"

namespace game {

void ImpactContact::awake() {
  if (!APR_Player) APR_Player = ragdollOfPart(gameObject());
  if (scene().buildIndex() != kMenuSlot)
    if (auto* o = scene().find("_Scene")) GC = o->getComponent<GameController>();
  stunPercent = 0.25f;
}

void ImpactContact::onTriggerEnter(pg::Collider& other) {
  if (other.gameObject().name != "finishTrigger_1Player_GameOver") return;
  if (!GC || !APR_Player || GC->gameController_GameOver) return;
  GC->_GameController_GameEndFunction(APR_Player->thisPlayerColor);
}

}  // namespace game
