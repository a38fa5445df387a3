#pragma once
// Puts each seat's chosen uniform on its figure in a mini-game scene.
#include "platform/core/Component.h"

namespace pg {
class GameObject;
}

namespace game {

class inGameCustomization : public pg::Behaviour {
 public:
  PG_COMPONENT(inGameCustomization)

  // Uniform textures on the figures of seats 1-4 (not built yet: logs).
  void checkForms(pg::GameObject* g1, pg::GameObject* g2, pg::GameObject* g3, pg::GameObject* g4);
};

}  // namespace game
