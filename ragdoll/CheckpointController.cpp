/*
 * Gives each listed checkpoint its link back here, skipping null entries.
 */
#include "ragdoll/CheckpointController.h"

#include "ragdoll/CheckPoint.h"

namespace game {

void CheckpointController::start() {
  for (auto& c : checkpointList)
    if (c) c->_checkpointController = this;
}

}  // namespace game
