#pragma once
// One wreck of the derby arena ("crashedCars"): trucks push it, the walls
// bounce it back in, and a chainsaw cuts it for a point of its colour. Its
// sounds play through the truck of its colour.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class GameController;
class MonsterTruckController;

class derbyCrashedCars : public pg::Behaviour {
 public:
  PG_COMPONENT(derbyCrashedCars)
  const pg::RoutineTable* routineTable() const override;

  std::string thisColorCar;
  pg::Ref<GameController> GM;
  pg::Ref<pg::GameObject> destroyFX;
  bool isCrashedCarDestroyedTotally = false;
  bool canWallForce = true;
  int kuvvetMiktari = 2000;
  float parkingCarHitForceFactor = 400;
  bool canThisCarApplyForce = true;

  void onCollisionEnter(const pg::Collision& c) override;
  pg::Routine canThisCarApplyForceNum();
  pg::Routine wallForceNum();

 private:
  GameController* gm() const;
  MonsterTruckController* truckOfColour() const;
  void crashSound() const;
};

}  // namespace game
