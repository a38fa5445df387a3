/*
 * Adds a steady force of size speed to tagged bodies that stay in the trigger; a collider without
 * a rigid body is passed over.
 */
#include "ragdoll/ConveyorObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void ConveyorObject::onTriggerStay(pg::Collider& other) {
  if (!other.gameObject().compareTag("CanBeGrabbed")) return;
  if (auto* rb = other.attachedRigidbody()) rb->addForce(transform().forward() * speed);
}

}  // namespace game
