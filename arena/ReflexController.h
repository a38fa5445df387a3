#pragma once
// A Reflex seat ("Reflex_1" … "Reflex_4") of the figure template: every
// press swings the figure; a swing while the good fish is up takes it (+1),
// while the bad fish is up costs two. Five swings in stock, one back per
// 0.5 s after the last; one swing per 0.2 s.
#include <memory>
#include <string>

#include "arena/FigureController.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace pg {
struct PhysicMaterial;
}

namespace game {

class ReflexController : public FigureController {
 public:
  PG_COMPONENT(ReflexController)
  const pg::RoutineTable* routineTable() const override;

  std::shared_ptr<pg::PhysicMaterial> pm;  // on the figure's box collider while the button is up
  bool reflexActive = true;
  int currentAmmoCount = 5;
  float tankAmmoReloadSpeed = 0.5f;
  bool canReflexPlayerAttack = true;
  float reflexAttackFactor = 0;  // 0 at rest, -1 at the bottom of the swing
  float pushTimeFactor = 0.4f;   // idle time after the last press before the figure is stopped
  float lastHitSoundPlayed2 = 0;

  void start() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onCollisionExit(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider&) override {}
  void onTriggerExit(pg::Collider&) override {}

  void moveTank() override;
  void stopTank() override;
  void updateAmmoUI();
  void playScoreReflexPos();
  void playScoreReflexNeg();
  void winAnimationPlay() override;
  pg::Routine attackReflexNum();
  pg::Routine checkSpammerFalse();
  pg::Routine tankAmmoReload();
  pg::Routine resetFailUI(std::string color);
  pg::Routine winAnimation();
  pg::Routine TankMoveSound();
  pg::Routine AI_() override;
  bool badFishDrawn_ = false;  // this bot has drawn for the bad fish that is up

  bool& inPlayFlag() override { return reflexActive; }
  const FigureRules& rules() const override { return figure_rules::Reflex; }

 protected:
  void controlLaw() override;
  void resetSeatButton() override;

 private:
  // The seat colour that scores, from tankName; empty for any other name.
  std::string scoringColor() const;
  float difficultyPause() const;
  pg::TweenHandle swing_;
};

}  // namespace game
