#pragma once
// A rider gun's aim line: a line along the gun's firing direction each frame.
// A bot gun in one-person play fires one aimed shot when its line crosses
// another gun, then waits 7.5 s before it can do so again.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace game {

class CombatController;
class GameController;

class Laser_ : public pg::Behaviour {
 public:
  PG_COMPONENT(Laser_)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<CombatController> gun;
  pg::Ref<GameController> GM;
  bool canCombatSendInputtoController = true;
  static constexpr float kRearmSeconds = 7.5f;

  void update() override;
  pg::Routine canCombatSendInputtoControllerChanger();
};

}  // namespace game
