#pragma once
// A RunAway figure seat ("RunAway_1" … "RunAway_4"): it runs under its seat's
// stick and dodges rocks; a rock or a ring-out puts it out. The controller on
// "RunAway_1" also throws the rocks for the whole arena, and its hit clip is
// the one the arena walls sound.
#include <string>
#include <vector>

#include "arena/FigureController.h"

namespace game {

class RunAwayController : public FigureController {
 public:
  PG_COMPONENT(RunAwayController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  std::string controllerType;
  std::string rockSound = "rockSound";
  // Rock templates, each with a rigid body and its forward axis into the arena; one is copied per throw.
  std::vector<pg::Ref<pg::GameObject>> rockTemplates;
  float X = 0, Y = 0;
  pg::Vec3 input{0, 0, 0};
  bool isAIAllowedMove = false;

  void start() override;
  void update() override {}
  void DestroyTank() override;
  void resetSumoPlayer() override;
  // A rock's death: out at once, for good until a round reset.
  void deadSteal() override;
  pg::Routine AI_() override;
  pg::Routine spawnRocks();

 protected:
  void controlLaw() override;
  void onFigureContact(const pg::Collision& c) override;
  pg::Vec3 resetPosition() const override { return SumoLastPosition; }

 private:
  bool thrower_warned_ = false;
};

}  // namespace game
