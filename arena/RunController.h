#pragma once
// A Run seat ("Run_1" … "Run_4") of the figure template: the runner runs on
// its own at a set speed while a constant pull holds it to the floor or the
// ceiling; the seat's button flips the pull. The dead trigger kills it, the
// win trigger records the first one through, "Faster_" doubles its speed.
#include <string>

#include "arena/FigureController.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace game {

class RunController : public FigureController {
 public:
  PG_COMPONENT(RunController)
  const pg::RoutineTable* routineTable() const override;

  bool runActive = true;
  std::string boostSound = "boostSound", groundHitSound = "groundHitSound", tankFiring = "tankFiring";
  float lastAIStatement = 0;
  bool startRunGame = false;
  float runSpeedFactor = -20;  // the body's x velocity is held at minus this
  float runSpeedFactorX = -20, runSpeedFactorY = -50;
  bool stateAIEscape = true, stateAIEscape2 = true;
  bool canTakeFaster = true;
  int runGravityFactor = 25;
  pg::Vec3 runScaleFactor{0.7564036f, 3.531956f, 0.7564036f};
  pg::TweenHandle runAnimUpPart_1, runAnimUpPart_2, runAnimDownPart_1, runAnimDownPart_2;
  float runTurnFloatTime = 0.05f;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider& other) override;
  void onTriggerExit(pg::Collider&) override {}

  void moveTank() override;  // the run start
  void exitcrouchAnimPlayer();
  void entercrouchAnimPlayer();
  void moveTank_2();       // the gravity flip
  void stopTank() override;  // the runner dies
  void stopTank_Win();
  void winAnimationPlay() override;
  void playRunStart();
  pg::Routine takeFasterNum();
  pg::Routine AI_() override;
  pg::Routine AI_2();
  pg::Routine TankMoveSound();
  pg::Routine winAnimation();

  void pressButton() override { moveTank_2(); }
  void releaseButton() override {}
  bool& inPlayFlag() override { return runActive; }
  const FigureRules& rules() const override { return figure_rules::Run; }

 protected:
  float outButtonAlpha() const override { return 0.07f; }

 private:
  bool botRunner() const;
  bool runOver() const;
  void setPull();
  void halt();
  void recordFinish(pg::Collider& line, GameController& g);
};

}  // namespace game
