// Emotes of the ragdoll player between actions: the idle sway, the bend at the
// start, the cheers and the tickle wiggle. They only ease the three bend
// factors (the reach step turns them into the torso target) and play sounds.
#include <array>

#include "match/GameController.h"
#include "match/Seat.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {
// Seconds before a seat's first cheer, so the four cheer in turn.
constexpr std::array<float, 4> kCheerDelay{0.25f, 0.5f, 0.75f, 1.0f};
constexpr float kTickleBend = 0.75f;
constexpr int kTickleSwings = 12;
}  // namespace

void APRController::easeBend(float* value, float to, float duration) {
  pg::Tweens::of(scene()).value([value] { return *value; }, [value](float v) { *value = v; }, to, duration, this);
}

pg::Routine APRController::bodyBenderNumerator() {
  for (float to : {0.15f, 0.0f, -0.15f, 0.0f}) {
    easeBend(&bodyBendFactorFrontBack, to, 1.5f);
    co_await pg::wait(1.0f);
  }
  startNamedRoutine("bodyBenderNumerator");
}

pg::Routine APRController::bodyBenderReadyStartNumerator() {
  const float side = random().range(0, 2) == 0 ? 1.0f : -1.0f;
  const float f = bodyBendLeftRightFactor, t = bodyBendLeftRightTime;
  easeBend(&bodyBendFactorRightLeft, side * f, t);
  co_await pg::wait(random().range(t, 2 * t));
  easeBend(&bodyBendFactorRightLeft, 0, t / 2);
  co_await pg::wait(1.0f);
  easeBend(&bodyBendFactorRightLeft, -side * f, t);
  co_await pg::wait(random().range(t, 2 * t));
  easeBend(&bodyBendFactorRightLeft, 0, t);
  co_await pg::wait(1.0f);
  co_await pg::nextFrame();
}

pg::Routine APRController::HappyNumeratorStarter() {
  const Seat* seat = ownSeat();
  const float d = seat ? kCheerDelay[static_cast<size_t>(seat->index - 1)] : 0.0f;
  co_await pg::wait(d);
  PlayHappySound();
  co_await pg::wait(2 * d);
  PlayHappySound();
  co_await pg::wait(d);
  PlayYeehaSound();
  startNamedRoutine("HappyNumeratorLoop");
}

pg::Routine APRController::HappyNumeratorLoop() { return emoteLoop(1.5f, 5.0f, false); }

pg::Routine APRController::TickleNumeratorStarter() { return emoteLoop(5.5f, 15.0f, true); }

// One pass of the cheer or the tickle loop: a dead player only waits, a
// stunned one skips its turn; then the loop starts itself again by name.
pg::Routine APRController::emoteLoop(float minWait, float maxWait, bool tickle) {
  auto w = [&] { return random().range(minWait, maxWait); };
  if (!isPlayerAlive) {
    co_await pg::wait(w());
  } else {
    co_await pg::wait(w());
    if (random().range(0, 2) == 1) {
      co_await pg::wait(w());
    } else {
      if (!isRagdollStunned) {
        if (!tickle) PlayHappySound();
        if (tickle && canTickle) startNamedRoutine("bodyTickleNumerator");
      }
      co_await pg::wait(w());
      co_await pg::wait(w());
    }
  }
  startNamedRoutine(tickle ? "TickleNumeratorStarter" : "HappyNumeratorLoop");
}

pg::Routine APRController::bodyTickleNumerator() {
  if (!canTickle || !isPlayerAlive) {
    co_await pg::nextFrame();
    co_return;
  }
  playTickleSound();
  canTickle = false;
  if (scene().buildIndex() != 0 && GC) GC->createHudTextsHumiliate(thisPlayerColor, "^^");
  // +0.75, 0, -0.75, 0, three times over.
  for (int i = 0; i < kTickleSwings; ++i) {
    const float to = i % 2 == 1 ? 0.0f : (i % 4 == 0 ? kTickleBend : -kTickleBend);
    easeBend(&bodyBendFactorRightLeftExtended, to, tickleBendTimer);
    co_await pg::wait(i == kTickleSwings - 1 ? 2.0f : tickleBendTimer);
  }
  canTickle = true;
  co_await pg::nextFrame();
}

}  // namespace game
