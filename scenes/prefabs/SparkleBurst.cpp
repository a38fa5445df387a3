/*
 * Replays a grow and fade on each enable; tweens and wait share one length, so the object switches
 * off as they end.
 */
#include "scenes/prefabs/SparkleBurst.h"

#include "match/MatchFx.h"
#include "platform/core/GameObject.h"

namespace scenes {

void SparkleBurst::onEnable() { startCoroutine(play()); }

pg::Routine SparkleBurst::play() {
  pg::GameObject* self = &gameObject();
  // The last run left it transparent and enlarged, so both are reset first.
  game::fx::setAlpha(self, 1);
  transform().setLocalScale(pg::Vec3(startScale));
  game::fx::scaleTo(self, pg::Vec3(endScale), seconds);
  game::fx::fadeTo(self, 0, seconds);
  co_await pg::waitRealtime(seconds);
  self->setActive(false);
}

}  // namespace scenes
