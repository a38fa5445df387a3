#pragma once
// A push-car lane car ("Car_Blue" … on the ragdoll PushCars map; the duel's
// "SR_Veh_MuscleCar_<Colour>" on the figure PushCars scene): it and its pusher
// keep to their lane, and the first car into "finishTrigger" wins. In the
// duel the cars race for their side, which wins once all its cars are home.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class GameController;

class PushCarsController2 : public pg::Behaviour {
 public:
  PG_COMPONENT(PushCarsController2)
  pg::Ref<GameController> GM;
  std::string thisPlayerColor;
  pg::Ref<pg::GameObject> thisPlayer;      // the seat's ragdoll; none for a duel figure's car
  pg::Ref<pg::GameObject> thisPlayerRoot;  // its root body, taken at the start
  pg::Vec3 startPos{0, 0, 0}, startPosRoot{0, 0, 0};
  bool home = false;  // the duel's car has reached the finish

  void start() override;
  void update() override;
  void onTriggerEnter(pg::Collider& other) override;

 private:
  void finishDuelCar();
};

}  // namespace game
