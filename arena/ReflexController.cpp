/*
 * Turns presses into swings of a figure and reports to the match which fish a swing met. Players
 * and bots share one path: AI_() decides when to press and calls moveTank(), so the same stock and
 * swing lock hold for both. A press spends stock, starts the swing routine and scores by the fish
 * window open at that moment. The swing only changes a number, which update() hands to the
 * animator each frame. Most entry points do nothing while reflexActive is false.
 */
#include "arena/ReflexController.h"

#include <array>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// Half a swing: down and back up take 0.2 s together, which is also how long a new swing is
// refused.
constexpr float kSwingHalf = 0.1f;
constexpr float kMaxSpeedX = -28;
constexpr float kSpeedLimitFromX = -125;

// Looks at the rigidbody's object first, since the collider that was hit may sit on a child with
// another name. The name has to match in full.
bool isPushCar(const pg::Collision& c) {
  static constexpr std::array<std::string_view, 4> kCars{"SR_Veh_MuscleCar_Red", "SR_Veh_MuscleCar_Blue",
                                                         "SR_Veh_MuscleCar_Green", "SR_Veh_MuscleCar_Yellow"};
  const pg::GameObject* o = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
  if (!o) return false;
  for (auto car : kCars)
    if (o->name == car) return true;
  return false;
}

}  // namespace

const pg::RoutineTable* ReflexController::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("AI_", &ReflexController::AI_), pg::entry("TankMoveSound", &ReflexController::TankMoveSound),
      pg::entry("attackReflexNum", &ReflexController::attackReflexNum),
      pg::entry("checkSpammerFalse", &ReflexController::checkSpammerFalse),
      pg::entry("tankAmmoReload", &ReflexController::tankAmmoReload),
      pg::entry("resetFailUI", &ReflexController::resetFailUI),
      pg::entry("winAnimation", &ReflexController::winAnimation),
      pg::entry("moveTank", &ReflexController::moveTank), pg::entry("stopTank", &ReflexController::stopTank)};
  return &table;
}

void ReflexController::start() {
  // The pose only: the scene's animator serves until a round reset builds the model.
  SumoStartPosition = transform().position();
  SumoStartRotation = transform().rotation();
  if (!m_Rigidbody) m_Rigidbody = gameObject().getComponent<pg::Rigidbody>();
  // Only empty fields are filled here, so values already set are kept.
  if (tankName.empty()) tankName = gameObject().name;
  if (thisPlayerColor.empty())
    if (const Seat* s = seat()) thisPlayerColor = std::string(s->name);
}

// A name that is no seat gives an empty string, and moveTank() then scores nothing.
std::string ReflexController::scoringColor() const {
  const int n = seatNumber();
  return n ? std::string(seatByIndex(n)->name) : std::string();
}

void ReflexController::update() {
  FigureController::update();
  if (seatNumber() == 0) return;
  if (auto* anim = a.get()) {
    anim->setBool("Grounded", false);
    anim->setInt("WeaponType_int", 1);
    anim->setFloat("Body_Vertical_f", reflexAttackFactor);
  }
}

void ReflexController::controlLaw() {
  if (!reflexActive) return;
  if (auto* rb = m_Rigidbody.get()) {
    const pg::Vec3 v = rb->velocity();
    // Caps speed toward negative x while the figure is right of -125: -35 becomes -28, while -20
    // or any positive speed is left alone. The other two axes are kept.
    if (transform().position().x > kSpeedLimitFromX && v.x <= kMaxSpeedX) rb->setVelocity({kMaxSpeedX, v.y, v.z});
  }
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->material = rotateAvailable ? pm : nullptr;
}

void ReflexController::moveTank() {
  // After the game's end a press does nothing at all.
  if (!reflexActive || gameOver()) return;
  // Restarted ahead of the stock test, so a refused press also puts off the moment the figure is
  // stopped.
  stopCoroutine("checkSpammerFalse");
  startCoroutine("checkSpammerFalse");
  if (currentAmmoCount < 1 || !canReflexPlayerAttack) return;
  auto* g = gm();
  if (g && g->isTutorialOpen) g->clickTutorialDone(thisPlayerColor);
  // Closed until attackReflexNum() ends, so presses in the middle of a swing cost no stock and
  // cannot score.
  canReflexPlayerAttack = false;
  startCoroutine("attackReflexNum");
  updateAmmoUI();
  // With no fish up the swing has still been spent; it just scores nothing.
  if (!g || (!g->canFishCatchable && !g->canFishCatchable2)) return;
  const std::string color = scoringColor();
  if (color.empty()) return;
  if (g->canFishCatchable && g->canFishCatchable2) return;  // both up: nothing to take
  if (g->canFishCatchable) {
    g->reflexGameRoundPos(color);
  } else {
    g->reflexGameRoundNeg(color);
    startCoroutine("resetFailUI", color);
  }
  g->resetFishes();
}

void ReflexController::stopTank() {
  if (!reflexActive) return;
  rotateAvailable = true;
  stopCoroutine("TankMoveSound");
}

pg::Routine ReflexController::attackReflexNum() {
  if (auto* g = gm()) g->playGameClick2(thisPlayerColor);
  // The tween callbacks may run after this component is gone, so they go through a Ref and test
  // it.
  pg::Ref<ReflexController> self(this);
  auto tweenTo = [self](float to) {
    return pg::Tweens::of(self->gameObject())
        .value([self] { return self ? self->reflexAttackFactor : 0.0f; },
               [self](float v) {
                 if (self) self->reflexAttackFactor = v;
               },
               to, kSwingHalf, &self->gameObject());
  };
  // Ends a swing still under way, so that two tweens do not write the same factor. The factor then
  // goes from 0 to -1 and back to 0.
  swing_.kill();
  swing_ = tweenTo(-1);
  co_await pg::wait(kSwingHalf);
  swing_ = tweenTo(0);
  co_await pg::wait(kSwingHalf);
  canReflexPlayerAttack = true;
}

// Reached only after pushTimeFactor seconds without a press, because moveTank() stops and restarts
// this routine each time.
pg::Routine ReflexController::checkSpammerFalse() {
  co_await pg::wait(pushTimeFactor);
  setSpeed(0);
  if (auto* rb = m_Rigidbody.get()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
}

// Takes one swing from the stock and restarts the refill wait, so the time counts from the last
// swing. At 5 no refill is due and there is none to stop; at 0 nothing changes.
void ReflexController::updateAmmoUI() {
  if (!reflexActive) return;
  if (currentAmmoCount == 5) {
    currentAmmoCount = 4;
    startCoroutine("tankAmmoReload");
  } else if (currentAmmoCount >= 1 && currentAmmoCount <= 4) {
    --currentAmmoCount;
    stopCoroutine("tankAmmoReload");
    startCoroutine("tankAmmoReload");
  }
}

pg::Routine ReflexController::tankAmmoReload() {
  if (!reflexActive) {
    co_await pg::nextFrame();
    co_return;
  }
  if (currentAmmoCount == 5) co_await pg::nextFrame();
  co_await pg::wait(tankAmmoReloadSpeed);
  // One swing comes back per run, and the routine restarts itself until the stock reaches 5. From
  // 2, at 0.5 s each, it reads 3, 4 and 5 after about 0.5, 1 and 1.5 s.
  if (currentAmmoCount >= 0 && currentAmmoCount <= 4) ++currentAmmoCount;
  if (reflexActive && currentAmmoCount >= 1 && currentAmmoCount <= 4) startCoroutine("tankAmmoReload");
  co_await pg::nextFrame();
}

void ReflexController::playScoreReflexPos() { playEffect(scoreSumoSound, 1.0f); }

void ReflexController::playScoreReflexNeg() {
  playEffect(hitHurtSound, 1.0f);
  playEffect(hitHurtSound, 1.0f);
}

pg::Routine ReflexController::resetFailUI(std::string color) {
  co_await pg::wait(1.25f);
  if (auto* g = gm()) g->resetFailIndicatorPlayer(color);
}

void ReflexController::resetSeatButton() {
  if (auto* button = tankControlButton.get()) {
    fx::setColliderEnabled(button, true);
    fx::setSpriteColor(button, pg::Color::white());
  }
}

void ReflexController::winAnimationPlay() { startCoroutine("winAnimation"); }

pg::Routine ReflexController::winAnimation() {
  if (auto* anim = a.get()) anim->setBool("Jump_b", true);
  co_await pg::wait(1.75f);
  if (auto* anim = a.get()) anim->setBool("Jump_b", false);
  co_await pg::wait(0.2f);
  // Each jump starts the next one; the loop has no end condition of its own.
  startCoroutine("winAnimation");
}

pg::Routine ReflexController::TankMoveSound() {
  if (reflexActive && !rotateAvailable) {
    if (now() - lastButtonClick >= 0.1f && effectsOn()) {
      playEffect(sumoWalkSound, 0.95f);
      lastButtonClick = now();
    }
    co_await pg::wait(fx::clipLength(sumoWalkSound));
  }
  co_await pg::nextFrame();
}

void ReflexController::onCollisionEnter(const pg::Collision& c) {
  // The time is noted only when a sound plays, so sounds stay at least 0.5 s apart however often
  // the cars touch.
  if (!isPushCar(c) || now() - lastHitSoundPlayed2 < 0.5f || !effectsOn()) return;
  playEffect(sumoHitSumo, 1.0f);
  lastHitSoundPlayed2 = now();
}

void ReflexController::onCollisionExit(const pg::Collision& c) {
  // The car leaves with half its speed. isPushCar() also accepts a contact without a rigidbody,
  // hence the second test.
  if (isPushCar(c) && c.rigidbody) c.rigidbody->setVelocity(c.rigidbody->velocity() * 0.5f);
}

float ReflexController::difficultyPause() const {
  const int status = prefs().getInt("currentSelectedBots_Status");
  // A stored value outside 0 to 2 means no pause at all.
  if (status < 0 || status > 2) return 0;
  return botPause("const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_0_25", status);
}

// Each run is one look at the fishes, and the routine starts itself again at the end.
pg::Routine ReflexController::AI_() {
  auto* g = gm();
  auto windowOpen = [g] { return g->canFishCatchable || g->canFishCatchable2; };
  if (g && !g->canFishCatchable2) badFishDrawn_ = false;
  // The null test comes first, since windowOpen() uses g without checking it. With nothing to do
  // the bot looks again after 0.035 to 0.05 s.
  if (!g || !reflexActive || !g->GAMESTARTED_ || g->reflexGameOver || !windowOpen()) {
    co_await pg::wait(random().range(0.035f, 0.05f));
    // After the game's end the bot stops for good.
    if (!g || !g->reflexGameOver) startCoroutine("AI_");
    co_return;
  }
  co_await pg::wait(difficultyPause());
  auto& r = random();
  // Asked again because the fish may have gone during the pause.
  if (windowOpen()) {
    co_await pg::wait(r.range(0.1f, 0.55f));
    // One draw per bad fish: a draw on every look took nearly every bad fish
    // that stayed up for two looks, and three bots drove their scores below zero.
    if (g->canFishCatchable2 && !badFishDrawn_) {
      badFishDrawn_ = true;
      // One value in six leads to a swing, so the bot falls for about one bad fish in six.
      if (r.range(0, 6) == 5) moveTank();
    }
    if (g->canFishCatchable) moveTank();
  } else if (r.range(0, 4) != 0) {
    // The window closed during the pause, yet in three draws out of four the bot still swings, too
    // late.
    moveTank();
  }
  co_await pg::wait(difficultyPause());
  co_await pg::wait(r.range(0.035f, 0.05f));
  startCoroutine("AI_");
}

}  // namespace game
