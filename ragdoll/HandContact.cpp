#include "ragdoll/HandContact.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

// Nothing can be grabbed yet, so there is never anything to let go of.
void HandContact::deadReleaseObject() {
  if (hasJoint) pg::logLine(gameObject().name, ": deadReleaseObject is not built yet");
}

void HandContact::releaseObject() {
  if (hasJoint) pg::logLine(gameObject().name, ": releaseObject is not built yet");
}

}  // namespace game
