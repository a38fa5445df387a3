// The stick members of the figure template: the people and bot passes, the
// bot loop's skeleton, the timed death, the vehicles' engine clip and score
// blink, and the sound hooks they share.
#include <algorithm>
#include <cmath>

#include "arena/FigureController.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/audio/AudioSource.h"

namespace game {

// Returns a reference because aimAt writes the direction that stickPasses and engineSoundStep read
// later. Seats other than 3 and 4 share the seat 2 field, so callers check the seat number first.
pg::Vec2& FigureController::botDirection(int seatIndex) {
  return seatIndex == 3 ? lastDirectionsFor_AI_Player_3
         : seatIndex == 4 ? lastDirectionsFor_AI_Player_4
                          : lastDirectionsFor_AI_Player_2;
}

void FigureController::drive(const Seat& seat, pg::Vec2 d) {
  face(d.x, d.y);
  if (auto* rb = m_Rigidbody.get()) rb->addForce({d.x * soccerPlayerForceFactor, 0, d.y * soccerPlayerForceFactor});
  setSpeed(0.6f);
  const std::string walk = seat.joystickKey("walkSoundBool");
  // The key works as a one-shot: 1 starts the sound and is cleared at once, so driving on does not
  // start the routine again each pass.
  if (prefs().getInt(walk) == 1) {
    startCoroutine("TankMoveSound");
    prefs().setInt(walk, 0);
  }
}

void FigureController::stickPasses() {
  const int n = seatNumber();
  auto* g = gm();
  if (n == 0 || !g || !Joystick || isStealDead) return;
  // People steer from the countdown on; the bots wait for the start.
  if (!g->isAI) {
    stickSteer(*seatByIndex(n), soccerPlayerForceFactor);
    return;
  }
  if (!g->GAMESTARTED_) return;
  if (n == 1) {
    stickSteer(*seatByIndex(1), soccerPlayerForceFactor);
    return;
  }
  // After the end a bot gets no more force, and its walk speed and sound are stopped here because
  // drive, which set them, is no longer called.
  if (gameOver()) {
    setSpeed(0);
    stopCoroutine("TankMoveSound");
    return;
  }
  // The last aim is held, so a bot keeps pushing the same way while its routine pauses between
  // aims.
  drive(*seatByIndex(n), botDirection(n));
}

void FigureController::aimAt(pg::Vec3 target) {
  const int n = seatNumber();
  if (n < 2) return;
  const pg::Vec3 to = target - transform().position();
  const float length = glm::length(to);
  // The direction is normalised in three dimensions and then loses its height, so a target above
  // or below gives a weaker push: an offset of (3, 4, 0) has length 5 and leaves 0.6 of the force.
  // A target at the bot's own position gives zero instead of a division by zero.
  const pg::Vec3 d = length > 0.00001f ? to / length : pg::Vec3{0, 0, 0};
  botDirection(n) = {d.x, d.z};
  const Seat* s = seatByIndex(n);
  prefs().setFloat(s->joystickKey("X"), d.x);
  prefs().setFloat(s->joystickKey("Y"), d.z);
}

pg::Routine FigureController::stickBotSkeleton() {
  auto* g = gm();
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver()) {
    // The status is read again after each wait, so a change meanwhile can add a second wait.
    for (int status = 0; status <= 2; ++status) {
      // If the status goes from 0 to 1 during the first wait, the next turn of the loop takes
      // force 1 and waits again; a change from 2 to 0 is not seen until the next run.
      if (prefs().getInt("currentSelectedBots_Status") != status) continue;
      soccerPlayerForceFactor = rules().botForces[static_cast<size_t>(status)];
      co_await pg::wait(botPause(rules().botPauseLow.data(), rules().botPauseHigh.data(), status));
    }
    pg::Vec3 target;
    if (botTarget(target)) aimAt(target);
  }
  // One run aims at most once, then starts "AI_" anew, even when the bot could not act. The
  // frame's wait keeps a run that skipped the block from restarting within the same frame.
  co_await pg::nextFrame();
  startCoroutine("AI_");
}

// --- timed death ----------------------------------------------------------------------------------

void FigureController::deadSteal() {
  // Further hits during the three-second death are ignored, so only one respawn is pending.
  if (isStealDead) return;
  startCoroutine("deadStealNum");
  isStealDead = true;
}

pg::Routine FigureController::deadStealNum() {
  // The money flag must be read before it is cleared below, or the loss would be silent.
  if (isStealGotMoney) playEffect(coinSpending, 2.0f);
  DestroyTank();
  isStealGotMoney = false;
  if (auto* bag = thisMoneyBag.get()) bag->setActive(false);
  co_await pg::wait(3.0f);
  resetSumoPlayer();
  // Cleared only after the reset, since stickPasses refuses to move the figure while this is set.
  isStealDead = false;
}

// --- vehicles ---------------------------------------------------------------------------------------

void FigureController::engineSoundStep() {
  auto* source = st ? st->getComponent<pg::AudioSource>() : gameObject().getComponent<pg::AudioSource>();
  auto* g = gm();
  if (!source || !g) return;
  if (!g->GAMESTARTED_ || gameOver()) {
    source->volume = 0;
    source->pitch = 0.5f + std::min(engineLevel, 1.0f);
    return;
  }
  const int n = seatNumber();
  bool driven = false;
  if (n == 1) {
    driven = prefs().getInt("joystickBlue_isPressed") == 1;
  } else if (n >= 2 && g->isAI) {
    // A bot drives whichever way it aims; only a standing one idles.
    const pg::Vec2 d = botDirection(n);
    driven = std::abs(d.x) > 0.01f || std::abs(d.y) > 0.01f;
  } else if (n >= 2) {
    driven = prefs().getInt(seatByIndex(n)->joystickKey("isPressed")) == 1;
  }
  // The level moves by 0.5 a second whatever the frame rate, so idle to full takes one second.
  // Half a second of driving gives 0.25, which adds 0.025 to the volume and makes the pitch 0.75.
  engineLevel = std::clamp(engineLevel + (driven ? 0.5f : -0.5f) * time().deltaTime(), 0.0f, 0.5f);
  source->volume = standardEngineSoundLevel + engineLevel / 10;
  source->pitch = 0.5f + std::min(engineLevel, 1.0f);
}

void FigureController::scoreKeyStep() {
  // Plays the score clip only; no points are added.
  if (engine().devKeys() && pg::Input::of(engine()).getDevKeyDown(pg::Key::N)) scoreSumo();
}

pg::Routine FigureController::scoreAnimator() {
  auto* car = transform().find("Car_");
  if (!car) co_return;
  // Held as references and checked at each step, because a renderer may be destroyed during the
  // waits.
  std::vector<pg::Ref<pg::MeshRenderer>> blinking;
  const std::string skip(rules().wheelParticle);
  for (auto* r : car->gameObject().getComponentsInChildren<pg::MeshRenderer>(true))
    if (&r->gameObject() == &car->gameObject() || r->gameObject().name != skip) blinking.emplace_back(r);
  for (int i = 0; i < 6; ++i) {
    // Even steps hide and odd steps show, so the sixth step leaves the car visible after 0.75
    // seconds.
    for (auto& r : blinking)
      if (auto* m = r.get()) m->setEnabled(i % 2 == 1);
    co_await pg::wait(0.125f);
  }
}

// --- sound hooks ----------------------------------------------------------------------------------

namespace {
pg::GameObject* sharedSource(const FigureController& f) {
  // Null makes playEffect fall back to the seat's own source.
  return f.rules().soundObject.empty() ? nullptr : f.scene().find(std::string(f.rules().soundObject));
}
}  // namespace

void FigureController::scoreSumo() { playEffect(scoreSumoSound, rules().scoreVolume, sharedSource(*this)); }
void FigureController::playScoreRacing() { playEffect(scoreSumoSound, 1.0f); }
void FigureController::scoreSoccerWistle() { playEffect(scoreSoccerWistleSound, 1.0f); }
void FigureController::scoreSoccerWistleEnd() { playEffect(scoreSoccerWistleEndSound, 1.0f); }
void FigureController::scoreGoalNet() { playEffect(scoreGoalNetSound, 2.5f); }

void FigureController::sumoHitObjectPlayCollider() {
  if (now() - lastButtonClick < 0.15f || !effectsOn() || carCrashSounds.empty()) return;
  // The bound is the clip count but at most 4, so a longer list does not widen the choice.
  const auto i = static_cast<size_t>(random().range(0, static_cast<int>(std::min<size_t>(carCrashSounds.size(), 4))));
  playEffect(carCrashSounds[i], 0.075f, sharedSource(*this));
  // Stamped only when a clip plays, so hits inside the 0.15-second gap do not extend it.
  lastButtonClick = now();
}

}  // namespace game
