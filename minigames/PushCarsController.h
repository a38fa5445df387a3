#pragma once
// A push-duel figure ("PushCars_1" … "PushCars_4"), played by pressing its one
// button: "PushCars" (and "Reflex") push with each press, "PumpUp" pumps the
// seat's balloon, "PullTheRope" pulls the rope backward for its side (seats 1
// and 3 Blue, 2 and 4 Red). The figure stops 0.4 s after the last press.
#include <memory>
#include <string>

#include "arena/FigureController.h"

namespace pg {
class PhysicMaterial;
}

namespace game {

class PushCarsController : public FigureController {
 public:
  PG_COMPONENT(PushCarsController)
  const pg::RoutineTable* routineTable() const override;
  const FigureRules& rules() const override;

  std::shared_ptr<pg::PhysicMaterial> pm;  // the box's material while the button is up
  float pushTimeFactor = 0.4f;
  pg::Ref<pg::GameObject> Rope_1_4Player, Rope_2, Rope_3;
  pg::Ref<pg::GameObject> thisBalloon;
  pg::Vec3 thisBalloonScale{0, 0, 0};
  float reflexAttackFactor = 0;
  std::string hurtSound = "hurtSound", swooshSound = "swooshSound", boomBalloonSound = "boomBalloonSound";
  float lastHitSoundPlayed2 = 0;
  // PumpUp: the balloon pops, and wins, this many pumps above its start.
  int pumpsToPop = 25;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionExit(const pg::Collision& c) override;
  void moveTank() override;
  void stopTank() override;
  void DestroyTank() override;
  void resetSumoPlayer() override;
  void winAnimationPlay() override;
  void boomBalloonSoundPlay();
  void disappaerBalloon();
  void hurtSoundPlay();
  pg::Routine checkSpammerFalse();
  pg::Routine attackReflexNum();
  pg::Routine winAnimation();
  pg::Routine AI_() override;
  pg::Routine TankMoveSound();

 protected:
  void onFigureContact(const pg::Collision& c) override;
  pg::Vec3 resetPosition() const override { return SumoStartPosition; }
  void resetSeatButton() override;

 private:
  bool variant(std::string_view type) const;
  bool pushes() const { return variant("PushCars") || variant("Reflex"); }
  PushCarsController* seatFigure(int index) const;
  void attachRope();
  void tugLost();
  pg::Vec3 balloonStart_{0, 0, 0};
  bool popped_ = false;
};

}  // namespace game
