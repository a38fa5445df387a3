/*
 * Climbs from the given part to the top of its hierarchy and looks there for the controller.
 */
#include "ragdoll/LevelKit.h"

#include "platform/core/Transform.h"
#include "ragdoll/APRController.h"

namespace game {

APRController* ragdollOfPart(pg::GameObject& part) {
  return part.transform().root().gameObject().getComponent<APRController>();
}

}  // namespace game
