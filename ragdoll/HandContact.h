#pragma once
// The grab component on each ragdoll hand. Grabbing and throwing arrive with
// their own issue; the match controller already calls deadReleaseObject.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class APRController;

class HandContact : public pg::Behaviour {
 public:
  PG_COMPONENT(HandContact)

  pg::Ref<APRController> APR_Player;
  bool Left = false;  // the left hand
  bool hasJoint = false;

  // Lets go of whatever the hand holds; with nothing held it does nothing.
  void deadReleaseObject();
  void releaseObject();
};

}  // namespace game
