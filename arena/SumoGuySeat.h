#pragma once
// A figure seat whose controller makes its visible model "SumoGuy" from a
// template when it starts and remakes it at each round reset (the Chicken and
// Basketball seats; a chicken itself makes none).
#include "arena/FigureSeat.h"
#include "platform/anim/Animator.h"

namespace game {

class SumoGuySeat : public FigureSeat {
 public:
  bool isThisChicken = false;
  pg::Ref<pg::GameObject> DummySumoObject, lastCreatedDummySumo;
  pg::Vec3 sumoGuyScale{2.5f, 2.5f, 2.5f};
  pg::Ref<pg::Animator> a;

  void start() override;
  // Online play keeps the figure; otherwise a new one, wearing the seat's hat again.
  void resetSumoPlayer();

 private:
  void buildModel();
};

}  // namespace game
