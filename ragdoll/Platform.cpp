/*
 * Turns a grab into a toggle: the contact callback looks for a fixed joint from either hand to
 * this body and flips forward, and update turns that flag into the joint's target.
 */
#include "ragdoll/Platform.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/APRController.h"

namespace game {

void Platform::onCollisionStay(const pg::Collision&) {
  if (!controller) return;
  auto* own = gameObject().getComponent<pg::Rigidbody>();
  for (pg::Rigidbody* hand : {controller->RightHand.get(), controller->LeftHand.get()}) {
    if (!hand || !own) continue;
    auto* grip = hand->gameObject().getComponent<pg::FixedJoint>();
    // Contact is reported repeatedly while it lasts, so pressed limits a held grip to one flip
    // until a collision ends.
    if (grip && grip->connectedBody.get() == own && !pressed) {
      forward = !forward;
      pressed = true;
    }
  }
}

void Platform::onCollisionExit(const pg::Collision&) { pressed = false; }

void Platform::update() {
  if (platformJoint) platformJoint->targetPosition = forward ? pg::Vec3(0, 0, 50) : pg::Vec3(0, 0, 0);
}

}  // namespace game
