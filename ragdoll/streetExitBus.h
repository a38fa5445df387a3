#pragma once
// The Street map's exit bus: the first living ragdoll to touch it once the
// game runs wins, boards it and rides off with it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class APRController;
class GameController;

class streetExitBus : public pg::Behaviour {
 public:
  PG_COMPONENT(streetExitBus)

  pg::Ref<GameController> GC;

  void onCollisionEnter(const pg::Collision& collision) override;

 private:
  void board(APRController& winner);
};

}  // namespace game
