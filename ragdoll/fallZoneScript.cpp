/*
 * Answers a seat's touch on a floor tile by destroying the tile or repainting it; other objects
 * have no effect.
 */
#include "ragdoll/fallZoneScript.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "ragdoll/LevelKit.h"

namespace game {

void fallZoneScript::onCollisionEnter(const pg::Collision& collision) {
  if (!collision.gameObject || !isSeatLayer(collision.gameObject->layer())) return;
  if (!isFallZoneSafe) {
    scene().destroy(&gameObject());
    return;
  }
  // Without a golden material a safe tile keeps its look.
  if (!goldenMat) return;
  for (auto* renderer : gameObject().getComponentsInChildren<pg::MeshRenderer>()) renderer->setSharedMaterial(goldenMat);
}

}  // namespace game
