#pragma once
// The ball's sounds, on the object tagged "effectSourceBall". Contact sounds
// are rate-limited by short gates, so a ball rattling against a body or the
// ground plays once per gate instead of every physics step.
#include <string>

#include "platform/core/Component.h"

namespace game {

class effectControllerBall : public pg::Behaviour {
 public:
  PG_COMPONENT(effectControllerBall)
  const pg::RoutineTable* routineTable() const override;

  std::string ballSek1 = "ballSek1";
  std::string ballSek2 = "ballSek2";
  std::string ballSek3 = "ballSek3";
  std::string ballShootSound = "ballShootSound";
  std::string macBitti = "macBitti";
  std::string potayaCarpma = "potayaCarpma";
  std::string basket_ = "basket_";
  std::string topDirek1 = "topDirek1";
  std::string topYereCarma = "topYereCarma";
  bool isAvailableBall = true;
  bool isAvailableBall2 = true;
  bool isAvailableBall3 = true;

  void BallKickSound();
  void PlayTopYereCarpma();
  void PlayTopDirek() { play(topDirek1); }
  void PlayBasket() { play(basket_); }
  void PlayBallHit();
  void MacBitti() { play(macBitti); }
  void PotayaCarpma() { play(potayaCarpma); }

 private:
  void play(const std::string& clip);
  pg::Routine gate(bool& flag, float seconds);
};

}  // namespace game
