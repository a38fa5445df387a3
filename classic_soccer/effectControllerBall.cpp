/*
 * Plays the ball's sounds as single one-shots, some of them held back by flags. BallKickSound,
 * PlayTopYereCarpma and PlayBallHit each return while their own flag is false; otherwise they play
 * and start gate(), which lowers that flag for a set time. Separate flags keep one sound from
 * muting another.
 */
#include "classic_soccer/effectControllerBall.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

const pg::RoutineTable* effectControllerBall::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("BallKickSound", &effectControllerBall::BallKickSound),
      pg::entry("PlayTopYereCarpma", &effectControllerBall::PlayTopYereCarpma),
      pg::entry("PlayTopDirek", &effectControllerBall::PlayTopDirek),
      pg::entry("PlayBasket", &effectControllerBall::PlayBasket),
      pg::entry("PlayBallHit", &effectControllerBall::PlayBallHit),
      pg::entry("MacBitti", &effectControllerBall::MacBitti),
      pg::entry("PotayaCarpma", &effectControllerBall::PotayaCarpma),
  };
  return &table;
}

void effectControllerBall::play(const std::string& clip) {
  auto* source = gameObject().getComponent<pg::AudioSource>();
  if (!source || !source->isActiveAndEnabled()) return;
  source->playOneShot(clip);
}

pg::Routine effectControllerBall::gate(bool& flag, float seconds) {
  flag = false;
  co_await pg::wait(seconds);
  flag = true;
}

void effectControllerBall::BallKickSound() {
  if (!isAvailableBall2) return;
  play(ballShootSound);
  startCoroutine(gate(isAvailableBall2, 0.15f));
}

void effectControllerBall::PlayTopYereCarpma() {
  if (!isAvailableBall3) return;
  play(topYereCarma);
  startCoroutine(gate(isAvailableBall3, 0.15f));
}

void effectControllerBall::PlayBallHit() {
  if (!isAvailableBall) return;
  const std::string* clips[] = {&ballSek1, &ballSek2, &ballSek3};
  play(*clips[random().range(0, 3)]);
  startCoroutine(gate(isAvailableBall, 0.025f));
}

}  // namespace game
