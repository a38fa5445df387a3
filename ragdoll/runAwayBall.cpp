/*
 * Destroys its own object on hitting the one named "wallColliderBackward"; a contact with anything
 * else changes nothing here.
 */
#include "ragdoll/runAwayBall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"

namespace game {

void runAwayBall::onCollisionEnter(const pg::Collision& collision) {
  if (collision.gameObject && collision.gameObject->name == "wallColliderBackward") scene().destroy(&gameObject());
}

}  // namespace game
