/*
 * Both functions keep their state in the caller's variables. turn applies its angle at once, while
 * pulse starts tweens whose end flips the caller's flags, so the next call scales the other way.
 */
#include "menu/ShinePulse.h"

#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

namespace game::shine {

void turn(float& degree, int& count, float stepSeconds, std::initializer_list<Turning> objects) {
  degree += 0.5f * stepSeconds;
  // With degree 0.99 and a step of 0.04, the sum 1.01 becomes 0.01 and count rises by one, so
  // degree + count runs on without a jump.
  if (degree > 1) {
    degree -= 1;
    ++count;
  }
  for (const Turning& t : objects)
    if (t.object) t.object->transform().setLocalEulerAngles({0, 0, (degree + count) * t.degreesPerTurn});
}

void pulse(pg::Component& owner, bool& isGrowing, bool& isScaling, std::initializer_list<pg::GameObject*> objects) {
  bool any = false;
  for (auto* o : objects) any = any || o;
  if (isScaling || !any) return;
  isScaling = true;
  const float to = isGrowing ? 1.1f : 1.0f;
  const bool wasGrowing = isGrowing;
  pg::Ref<pg::Component> self = &owner;
  bool* growing = &isGrowing;
  bool* scaling = &isScaling;
  auto done = [self, growing, scaling, wasGrowing] {
    // The two flag pointers lead into owner, so they may be followed only while it lives.
    if (!self) return;
    *growing = !wasGrowing;
    *scaling = false;
  };
  auto& tweens = pg::Tweens::of(owner.scene());
  bool hooked = false;
  for (auto* o : objects) {
    if (!o) continue;
    auto h = tweens.scale(o->transform(), pg::Vec3(to), 0.5f).ease(pg::Ease::InOutBack);
    if (!hooked) h.onComplete(done);
    hooked = true;
  }
}

}  // namespace game::shine
