#pragma once
// A platform its own player sends out or brings back by grabbing it: once per
// contact, by whichever of that player's hands holds it first.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pg {
class ConfigurableJoint;
}

namespace game {

class APRController;

class Platform : public pg::Behaviour {
 public:
  PG_COMPONENT(Platform)

  pg::Ref<pg::ConfigurableJoint> platformJoint;
  pg::Ref<APRController> controller;
  bool forward = false;
  bool pressed = false;

  void onCollisionStay(const pg::Collision& collision) override;
  void onCollisionExit(const pg::Collision& collision) override;
  void update() override;
};

}  // namespace game
