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
  // The rocks this figure's thrower has let fly (on "RunAway_1"), for the bots to dodge.
  std::vector<pg::Ref<pg::GameObject>> thrownRocks;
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
  void keepHeadingOffTheEdge();
  // A rock on its way that would pass within reach: steer square off its line.
  bool dodgeRocks();
  static constexpr float kEdgeShare = 0.6f;  // of the arena's half size, from its middle
  static constexpr float kDodgeReach = 1.8f, kDodgeLookAhead = 1.5f;  // metres off its line, seconds ahead
  pg::Routine spawnRocks();

 protected:
  void controlLaw() override;
  void onFigureContact(const pg::Collision& c) override;
  pg::Vec3 resetPosition() const override { return SumoLastPosition; }

 private:
  bool thrower_warned_ = false;
};

}  // namespace game
