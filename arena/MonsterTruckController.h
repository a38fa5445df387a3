#pragma once
// A monster truck seat ("MonsterTrucks_1" … "MonsterTrucks_4"). With the game
// type "Derby" its bot hunts the wrecks of its set, which a chainsaw cuts;
// with any other it races a lap of eight ordered checkpoints. A "Chainsaw"
// kills it in both: it leaves a wreck of itself with flying wheels and comes
// back at its start 3 s later.
#include <string>
#include <vector>

#include "arena/FigureVehicle.h"

namespace game {

class MonsterTruckController : public FigureVehicle {
 public:
  PG_COMPONENT(MonsterTruckController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override { return figure_rules::MonsterTrucks; }
  const VehicleRules& vehicle() const override { return vehicle_rules::MonsterTrucks; }

  std::vector<pg::Ref<pg::GameObject>> thisCarSet;
  std::string blowSound = "blowSound";
  static constexpr float kWreckScale = 1.146734f;
  static constexpr pg::Vec3 kShadowPosition{0, 0.55f, 0};
  // The wreck's solid box, in the model's own units.
  pg::Vec3 wreckBoxSize{2, 1, 3};

  void start() override;
  void update() override;
  void DestroyTank() override;
  void resetSumoPlayer() override;
  void findNextCar();
  void sumoHitObjectPlayBlow();
  pg::Routine truckChainsawHitNum();
  // The derby variant, by the stored game type.
  bool isDerby() const;

 protected:
  void lapCounted() override;
  bool racesLaps() const override;
  const BotTuning* botTuning() const override;
  void onFigureContact(const pg::Collision& c) override;
  void onStealDeath() override;

 private:
  // A loose copy of a model part: its own body and solid box, gone after 3 s.
  void looseWreckPart(pg::GameObject& part, pg::Vec3 boxSize);
  pg::GameObject* model() const;
  pg::GameObject* shadow() const;
};

}  // namespace game
