/*
 * Makes a good or a bad fish jump at random intervals and controls when each can be caught.
 * fishUpdate is an endless chain that starts fishSpawn and then itself again by name. fishSpawn
 * runs one jump, opening the fish's catch flag at the start and closing it partway down.
 * canFishSpawnable keeps jumps from overlapping, and resetFishes breaks off a jump and puts
 * everything back to rest.
 */
#include <numbers>
#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

// The time for the rise and again for the fall, so a whole jump takes 1.44 seconds.
constexpr float kJumpSeconds = 0.72f;
constexpr float kRiseTo = 25.0f, kFallTo = -15.0f;
constexpr pg::Vec3 kFishRest{-116.0f, -15.0f, 4.9f};
// The jump's model pose is built from these angles read as radians, its turn
// from these read as degrees; both as the fish were authored.
constexpr pg::Vec3 kModelStartRadians{-33.26041f, -142.1246f, -40.65512f};
constexpr pg::Vec3 kModelTurnDegrees{58.34346f, -78.00903f, 86.45697f};

pg::Vec3 degreesOf(pg::Vec3 radians) {
  constexpr float k = 180.0f / std::numbers::pi_v<float>;
  return {radians.x * k, radians.y * k, radians.z * k};
}

// A move of the body's world height only.
pg::TweenHandle riseTo(pg::GameObject* body, float y, float seconds) {
  if (!body) return {};
  // The tween may outlive the body, so the lambdas hold a reference they can test instead of the
  // raw pointer.
  pg::Ref<pg::GameObject> ref(body);
  return pg::Tweens::of(*body).value(
      [ref] { return ref ? ref->transform().position().y : 0.0f; },
      [ref](float v) {
        if (!ref) return;
        auto p = ref->transform().position();
        ref->transform().setPosition({p.x, v, p.z});
      },
      y, seconds, body);
}

}  // namespace

pg::Routine GameController::fishUpdate() {
  co_await pg::wait(1.2f);
  startCoroutine("fishSpawn", std::string("Pos"));
  // With the 1.2 above, starts are about 1.45 to 6.45 seconds apart, the shortest just longer than
  // a jump.
  co_await pg::wait(random().range(0.25f, 5.25f));
  startCoroutine("fishUpdate");
}

pg::Routine GameController::fishSpawn(std::string) {
  const bool bad = random().range(0, 2) == 1;
  if (!canFishSpawnable) {
    co_await pg::nextFrame();
    co_return;
  }
  // A reference, so the same flag that is opened here gets closed later: the second one for the
  // bad fish, the first for the good.
  bool& window = bad ? canFishCatchable2 : canFishCatchable;
  window = true;
  Anim_1.kill();
  Anim_2.kill();
  Anim_3.kill();
  canFishSpawnable = false;
  const float t = kJumpSeconds;
  auto* body = (bad ? badFish_ : goodFish_).get();
  auto* model = (bad ? badFish_Model : goodFish_Model).get();
  if (body) body->transform().setLocalRotation(pg::euler(degreesOf({0, random().range(-180.0f, 180.0f), 0})));
  if (model) {
    model->transform().setLocalRotation(pg::euler(degreesOf(kModelStartRadians)));
    Anim_1 = pg::Tweens::of(*model).rotateLocal(model->transform(), kModelTurnDegrees, 2 * t);
  }
  Anim_2 = riseTo(body, kRiseTo, t);
  co_await pg::wait(t);
  Anim_3 = riseTo(body, kFallTo, t);
  co_await pg::wait(t / 2);
  // The fish stops being catchable halfway down, 1.08 seconds into the jump.
  window = false;
  co_await pg::wait(t / 2);
  canFishSpawnable = true;
  co_await pg::nextFrame();
}

void GameController::resetFishes() {
  canFishCatchable = false;
  canFishCatchable2 = false;
  startCoroutine("resetFishesNum");
}

pg::Routine GameController::resetFishesNum() {
  // Stopped before the tweens are killed, so that it cannot start the fall afterwards.
  stopCoroutine("fishSpawn");
  Anim_1.kill();
  Anim_2.kill();
  Anim_3.kill();
  co_await pg::endOfFrame();
  for (auto* body : {goodFish_.get(), badFish_.get()})
    if (body) body->transform().setPosition(kFishRest);
  for (auto* model : {goodFish_Model.get(), badFish_Model.get()})
    if (model) model->transform().setLocalPosition({0, 0, 0});
  // The stopped fishSpawn never reaches its own line for this, and without it no fish would jump
  // again.
  canFishSpawnable = true;
  co_await pg::wait(0.5f);
  // Closes the windows once more, in case a new jump opened one during the wait.
  canFishCatchable = false;
  canFishCatchable2 = false;
}

}  // namespace game
