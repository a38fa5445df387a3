#pragma once
// The out-of-bounds volume of a ragdoll map ("OutOffBounds"), which also moves
// whole ragdolls for other code. Its respawn behaviour comes with its own
// issue; the ragdoll's forwarders already call it.
#include <string>

#include "platform/core/Component.h"

namespace game {

class PlayerOutOfBounds : public pg::Behaviour {
 public:
  PG_COMPONENT(PlayerOutOfBounds)

  void teleportPlayer(float x, float y, float z, const std::string& playerColor, bool playRespawnSound);
  void resetPlayer(const std::string& playerColor);
  void kinematePlayer(const std::string& playerColor);
  void unkinematePlayer(const std::string& playerColor);
};

}  // namespace game
