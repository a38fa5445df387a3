/*
 * Runs one seat's figure, whose state is mostly the flag rotateAvailable: while it is true
 * fixedUpdate spins the body, while it is false it pushes the body forward. Presses, from update
 * for people and from AI_ for bots, clear the flag through moveTank, and stopTank sets it again.
 * For a bot, a stop flag or a stalled charge calls stopTank and then starts AI_ anew. Leaving the
 * ring leads to die, which clears the in-play flag until resetSumoPlayer restores the figure. The
 * rules() row switches the steps that differ between games.
 */
#include "arena/FigureController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "match/BotFactors.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/window/SeatControls.h"

namespace game {

pg::RoutineTable FigureController::templateRoutines() {
  // Virtual members: a call by name reaches the member's own form.
  return {pg::entry("AI_", &FigureController::AI_), pg::entry("TankMoveSound", &FigureController::TankMoveSound),
          pg::entry("sendDataToRealPositions", &FigureController::sendDataToRealPositions),
          pg::entry("moveTank", &FigureController::moveTank), pg::entry("stopTank", &FigureController::stopTank),
          pg::entry("deadStealNum", &FigureController::deadStealNum),
          pg::entry("scoreAnimator", &FigureController::scoreAnimator)};
}

const pg::RoutineTable* FigureController::routineTable() const {
  // Built on the first call and then kept, so the returned pointer stays valid.
  static const pg::RoutineTable table = templateRoutines();
  return &table;
}

// --- small reads ------------------------------------------------------------------------------

GameController* FigureController::gm() const { return GM ? GM.get() : controller(); }
bool FigureController::localPlay() const { return prefs().getInt("isMultiplayer_") == 0; }
// The setting is stored the other way round: 0 means effects are on.
bool FigureController::effectsOn() const { return prefs().getInt("effectToggleStatus") == 0; }
bool FigureController::isAI() const {
  auto* g = gm();
  return g && g->isAI;
}
float FigureController::now() const { return static_cast<float>(time().time()); }

int FigureController::seatNumber() const {
  const std::string prefix = std::string(rules().prefix()) + "_";
  // The name must be the prefix and exactly one more character: with prefix "Sumo_", "Sumo_3"
  // gives 3, while "Sumo_12" is too long and "Sumo_7" out of range, so both give 0.
  if (tankName.size() != prefix.size() + 1 || tankName.compare(0, prefix.size(), prefix) != 0) return 0;
  const int n = tankName.back() - '0';
  return n >= 1 && n <= 4 ? n : 0;
}

bool FigureController::isBotSeat() const { return isAI() && seatNumber() >= 2; }

bool FigureController::personSeat() const {
  const int n = seatNumber();
  if (n == 1) return true;
  const int people = prefs().getInt("playerCount");
  return n >= 2 && people > 1 && seatInPlay(people, n);
}

bool FigureController::gameOver() const {
  auto* g = gm();
  const auto* row = figures::byType(rules().game);
  return g && row && g->gameOverFlag(row->flag);
}

void FigureController::setSpeed(float v) {
  if (auto* anim = a.get()) anim->setFloat("Speed_f", v);
}

void FigureController::face(float x, float z) {
  auto* rb = m_Rigidbody.get();
  // A direction shorter than about a millionth has no usable heading, so the body keeps the one it
  // has.
  if (!rb || (x * x + z * z) < 1e-12f) return;
  rb->moveRotation(pg::lookRotation({x, 0, z}));
}

float FigureController::botPause(const char* lowKey, const char* highKey, int status) const {
  auto* g = gm();
  if (!g) return 0;
  const float r = random().range(botRandomFactor(prefs(), lowKey), botRandomFactor(prefs(), highKey));
  // Any status other than 0 or 1 takes the hard factor.
  const float factor = status == 0   ? g->constBot_Easy_MultipleFactor
                       : status == 1 ? g->constBot_Normal_MultipleFactor
                                     : g->constBot_Hard_MultipleFactor;
  return r * factor;
}

// --- start: the pose and the visible model ----------------------------------------------------

void FigureController::start() {
  // Taken before anything moves the figure, as a respawn puts it back in this pose.
  SumoStartPosition = transform().position();
  SumoStartRotation = transform().rotation();
  if (!m_Rigidbody) m_Rigidbody = gameObject().getComponent<pg::Rigidbody>();
  buildModel();
}

void FigureController::buildModel() {
  remakeSumoGuy(DummySumoObject.get(), sumoGuyScale, lastCreatedDummySumo, a);
}

// --- controls -----------------------------------------------------------------------------------

void FigureController::update() {
  // Done ahead of the person test below, so bot vehicles sound their engines too.
  if (rules().engineSound) {
    engineSoundStep();
    scoreKeyStep();
  }
  // The seat's keyboard key or pad button is the same one button as the on-screen one.
  if (!personSeat()) return;
  // personSeat has already turned down seat number 0, so the number here is 1 to 4.
  const Seat* s = seatByIndex(seatNumber());
  auto* controls = engine().findService<pg::SeatControls>();
  const pg::SeatControl c =
      controls ? controls->seat(s->index) : pg::SeatControls::fromKeyboard(pg::Input::of(engine()), s->keys);
  // The press goes first, so a tap that begins and ends within one frame leaves the button
  // released.
  if (c.buttonDown) pressButton();
  if (c.buttonUp) releaseButton();
}

void FigureController::fixedUpdate() {
  if (!localPlay()) return;
  controlLaw();
}

void FigureController::controlLaw() {
  if (rules().stickPasses)
    stickPasses();
  else if (sumoActive)
    oneButtonLaw();
}

void FigureController::oneButtonLaw() {
  auto* rb = m_Rigidbody.get();
  if (!rb) return;
  if (rotateAvailable) {
    // The turn rate is per second, so it is scaled to the step: 75 about y with a 0.02 s step
    // turns the body by 1.5. The inverse gives the same turn the other way.
    const pg::Quat step = pg::euler(SumoRotationSpeed * time().fixedDeltaTime());
    rb->moveRotation(rb->rotation() * (rotateDirection ? step : glm::inverse(step)));
    setSpeed(0);
  } else {
    rb->addForce(transform().forward() * SumoForwardSpeed);
    setSpeed(0.6f);
    releaseStalledCharge(*rb);
  }
}

// Two bots charging into each other push for ever, as only a flag releases them:
// a bot whose charge has stalled lets go and aims again. Two figures face to face
// that spin the same way stay face to face, and would charge together again and
// again, so the released bot draws the sense of its next spin.
void FigureController::releaseStalledCharge(const pg::Rigidbody& rb) {
  if (!rules().stopFlags || !isBotSeat()) return;
  const float dt = time().fixedDeltaTime();
  // Only unbroken slowness counts, as one step at kStallSpeed or faster clears the sum. With 0.02
  // s steps a bot is released after about 50 slow ones in a row.
  stalledFor_ = glm::length(rb.velocity()) < kStallSpeed ? stalledFor_ + dt : 0;
  if (stalledFor_ < kStallTime) return;
  stalledFor_ = 0;
  stopTank();
  // Replaces the sense that moveTank flipped when this charge began.
  rotateDirection = random().range(0, 2) == 1;
  startCoroutine("AI_");
}

void FigureController::moveTank() {
  // After the game's own end a press does nothing.
  if (!localPlay() || !sumoActive || gameOver()) return;
  auto* g = gm();
  // With bots in the game only the Blue seat's press closes the tutorial; without them a press
  // from any colour does.
  if (g && g->isTutorialOpen && (!g->isAI || thisPlayerColor == "Blue")) g->clickTutorialDone(thisPlayerColor);
  // Cleared before the walk sound starts, because TankMoveSound quits at once when a push is
  // needed and this flag is still true.
  rotateAvailable = false;
  // Flipped at the press but seen only after the release, so successive spins alternate in sense.
  rotateDirection = !rotateDirection;
  if (g) g->playGameClick2(thisPlayerColor);
  startCoroutine("TankMoveSound");
}

// Undoes what die did to the body. The speeds are zeroed so that motion from the ring-out does not
// carry the figure off its start place.
void FigureController::wakeBodyAt(pg::Vec3 at) {
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(true);
  if (auto* rb = m_Rigidbody.get()) {
    rb->setKinematic(false);
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
  transform().setPosition(at);
  transform().setRotation(SumoStartRotation);
}

void FigureController::stopTank() {
  const bool local = localPlay();
  // In local play a figure that is out ignores the release; online the flag is set whatever
  // sumoActive says.
  if (local && !sumoActive) return;
  rotateAvailable = true;
  // Without the brakes the body keeps its speed after a release and slides on while it spins.
  if (rules().releaseBrakes)
    if (auto* rb = m_Rigidbody.get()) {
      rb->setVelocity({0, 0, 0});
      rb->setAngularVelocity({0, 0, 0});
    }
  if (local) stopCoroutine("TankMoveSound");
}

bool FigureController::stickSteer(const Seat& seat, float factor) {
  auto& p = prefs();
  const float x = p.getFloat(seat.joystickKey("X")), y = p.getFloat(seat.joystickKey("Y"));
  // A finished game counts as a released stick, so a held one stops pushing.
  if (p.getInt(seat.joystickKey("isPressed")) == 1 && !gameOver()) {
    face(x, y);
    // The stick's y becomes the world's z, and the force follows the deflection: x at 0.5 with
    // factor 10 pushes with 5.
    if (auto* rb = m_Rigidbody.get()) rb->addForce({x * factor, 0, y * factor});
    setSpeed(0.6f);
    const std::string walk = seat.joystickKey("walkSoundBool");
    // The key is a one-time request, cleared once used. TankMoveSound restarts itself, so starting
    // it on every physics step would pile up loops.
    if (p.getInt(walk) == 1) {
      startCoroutine("TankMoveSound");
      p.setInt(walk, 0);
    }
    return true;
  }
  setSpeed(0);
  stopCoroutine("TankMoveSound");
  return false;
}

// --- sounds -------------------------------------------------------------------------------------

pg::Routine FigureController::TankMoveSound() {
  const bool local = localPlay();
  const bool needsPush = !local || rules().walkNeedsPush;
  // Tested again on each pass, so the loop ends by itself once the figure is out or, where a push
  // is needed, once the button is up.
  if (now() - lastButtonClick2 < 0.1f || !sumoActive || (needsPush && rotateAvailable)) {
    co_await pg::nextFrame();
    co_return;
  }
  if (effectsOn()) {
    const float volume =
        local && rules().walkVolumeFromPrefs ? prefs().getFloat("globalSound_playerWalkSoundPlayFactor") : 1.0f;
    auto play = [&](int times) {
      for (int i = 0; i < times; ++i) playEffect(sumoWalkSound, volume);
    };
    if (!local) {
      play(1);
    } else if (!isAI() || thisPlayerColor == "Blue") {
      play(rules().personWalkPlays);
    } else if (now() - lastButtonClick3 >= 0.25f) {
      play(rules().botWalkPlays);
      lastButtonClick3 = now();
    }
  }
  co_await pg::wait(fx::clipLength(sumoWalkSound));
  // The next pass is started before the time is stamped. Stamped first, that pass would see a gap
  // of 0 and quit at the 0.1 s test above.
  startCoroutine("TankMoveSound");
  lastButtonClick2 = now();
  co_await pg::nextFrame();
}

void FigureController::sumoHitObjectPlay() {
  // Limits a burst of contacts to one clip: after a hit at 10.00 s, one at 10.10 s is silent and
  // one at 10.20 s sounds.
  if (now() - lastButtonClick < 0.15f || !effectsOn()) return;
  const float volume =
      rules().hitVolumeFromPrefs ? prefs().getFloat("globalSound_sumoHitObjectPlayFactor") : rules().hitVolume;
  playEffect(sumoHitSumo, volume);
  lastButtonClick = now();
}

pg::Routine FigureController::sendDataToRealPositions() { co_await pg::nextFrame(); }

// --- contacts and ring-out ------------------------------------------------------------------------

void FigureController::onCollisionEnter(const pg::Collision& c) {
  // A contact without an object gives an empty name, which matches no seat.
  const std::string& other = c.gameObject ? c.gameObject->name : std::string();
  // With the prefix "Tank", seat 2 is matched as "Tank_2" in local play; online it is
  // "Sumo_2_Multiplayer" in every game.
  const std::string prefix(localPlay() ? std::string(rules().prefix()) + "_" : "Sumo_");
  const std::string suffix = localPlay() ? "" : "_Multiplayer";
  for (int i = 1; i <= 4; ++i)
    if (other == prefix + std::to_string(i) + suffix) {
      sumoHitObjectPlay();
      break;
    }
  if (localPlay() && rules().engineSound && other == "collider_") sumoHitObjectPlayCollider();
  if (localPlay()) onFigureContact(c);
}

void FigureController::onTriggerEnter(pg::Collider& other) {
  if (!rules().stopFlags || !localPlay()) return;
  if (other.gameObject().name != "SumoAIStopFlag" || !sumoActive || !isBotSeat()) return;
  // Only a charge is released: braking a bot that was knocked into a flag would
  // make the flags a wall that keeps every bot on the ring.
  if (rotateAvailable) return;
  stopTank();
  // The template's AI_ presses once and ends, so this start is what brings the bot its next
  // charge.
  startCoroutine("AI_");
}

// A bot is released where it stopped, inside a flag, so its next charge starts
// there and enters none: a bot that faces out of the ring through a flag holds
// its press (see the bot routines), and one turned outward while charging is
// released at once, or it would run off the rim.
void FigureController::onTriggerStay(pg::Collider& other) {
  if (!rules().stopFlags || !localPlay()) return;
  if (other.gameObject().name != "SumoAIStopFlag" || !sumoActive || !isBotSeat()) return;
  const pg::GameObject* ring = scene().find("ColSphere");
  if (!ring) return;
  pg::Vec3 outward = other.transform().position() - ring->transform().position();
  outward.y = 0;
  // Positive when the bot faces within a quarter turn of the way from the ring's centre to the
  // flag. For a flag 5 m along x, facing +x gives 5 and goes on, while facing -x gives -5 and
  // returns.
  if (glm::dot(transform().forward(), outward) <= 0) return;
  // Stamped before the test for spinning, since readyToCharge needs it while the bot is still
  // turning to aim.
  facingOutAt_ = now();
  if (rotateAvailable) return;
  stopTank();
  startCoroutine("AI_");
}

bool FigureController::facingOutOfRing() const {
  // A negative time means never seen. The contact handler and the bot routine run at different
  // moments, so a sighting is kept for a short while: one at 12.00 s blocks a charge until 12.10
  // s.
  return facingOutAt_ >= 0 && now() - facingOutAt_ < kFacingOutMemory;
}

bool FigureController::facingAnOpponent(pg::Vec3 forward, float miss) {
  const pg::Vec3 own = transform().position();
  for (int i = 1; i <= 4; ++i) {
    if (i == seatNumber()) continue;
    auto* o = scene().find(std::string(rules().prefix()) + "_" + std::to_string(i));
    auto* other = o ? o->getComponent<FigureController>() : nullptr;
    // Seats that are missing or already out are no targets.
    if (!other || !other->inPlayFlag()) continue;
    pg::Vec3 d = o->transform().position() - own;
    d.y = 0;
    // Ahead, and close enough to the line of the charge that the bodies meet square on.
    const float along = glm::dot(forward, d);
    // What is left of d after taking off its part along forward is the sideways miss; forward must
    // have length 1. Facing z with d = (0.3, 0, 4), along is 4 and the miss 0.3, within a limit of
    // 0.4; with x at 0.5 it fails.
    if (along > 0 && glm::length(d - forward * along) <= miss) return true;
  }
  return false;
}

bool FigureController::readyToCharge() {
  return !facingOutOfRing() && facingAnOpponent(transform().forward(), kAimMiss);
}

void FigureController::onTriggerExit(pg::Collider& other) {
  if (!localPlay() || other.gameObject().name != "ColSphere") return;
  DestroyTank();
  if (auto* g = gm()) g->clickTutorialDead(thisPlayerColor);
}

void FigureController::dimButton() {
  if (auto* button = tankControlButton.get()) {
    fx::setColliderEnabled(button, false);
    fx::setSpriteColor(button, {1, 1, 1, outButtonAlpha()});
  }
}

void FigureController::outBody() {
  if (auto* rb = m_Rigidbody.get()) rb->setKinematic(true);
}

void FigureController::DestroyTank() {
  if (localPlay()) die();
}

void FigureController::die() {
  // A second call before the reset stops here, so the effects and the calls to the match
  // controller come once for each time out.
  if (!inPlayFlag()) return;
  inPlayFlag() = false;
  if (auto* anim = a.get()) anim->setBool("Death_b", true);
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(false);
  outBody();
  if (effectsOn()) {
    playEffect(hitHurtSound, 1.0f);
    playEffect(hitHurtSound, 1.0f);
  }
  if (auto* o = deathParticleFX.get()) o->setActive(true);
  if (auto* o = arrowIndicatorObj.get()) o->setActive(false);
  dimButton();
  if (auto* g = gm()) {
    g->failIndicatorPlayer(thisPlayerColor);
    g->ShakeCam();
  }
}

// --- round reset and bot ---------------------------------------------------------------------------

void FigureController::resetSeatButton() {
  auto* g = gm();
  if (!g) return;
  pg::GameObject* button = nullptr;
  // With one person, seat 1's button comes from the controller's list instead of
  // tankControlButton. The bot seats are then left with null, which restoreButton ignores.
  if (g->playerCount == 1 && seatNumber() == 1)
    button = g->SumoObjects.empty() ? nullptr : g->SumoObjects[0].get();
  else if (g->playerCount >= 2 && g->playerCount <= 4)
    button = tankControlButton.get();
  restoreButton(button);
}

void FigureController::restoreButton(pg::GameObject* button) {
  if (!button) return;
  fx::setColliderEnabled(button, true);
  fx::setSpriteColor(button, pg::Color::white());
}

void FigureController::resetSumoPlayer() {
  // A seat switched off for this game stays out of it.
  if (!localPlay() || !gameObject().activeInHierarchy()) return;
  // The old figure takes its hat with it: the rebuilt one goes bare.
  buildModel();
  if (auto* o = deathParticleFX.get()) o->setActive(false);
  if (auto* o = arrowIndicatorObj.get()) o->setActive(true);
  wakeBodyAt(resetPosition());
  resetSeatButton();
  if (auto* g = gm()) g->resetFailIndicatorPlayer(thisPlayerColor);
  // Set before the bot is started below, because the template's AI_ gives up when sumoActive is
  // false.
  inPlayFlag() = true;
  // The figure comes back spinning, even if it went out in the middle of a charge.
  rotateAvailable = true;
  if (isBotSeat() && rules().respawnStartsBot) restartBot();
}

void FigureController::restartBot() {
  if (rules().loopingBot) stopCoroutine("AI_");
  startCoroutine("AI_");
}

pg::Routine FigureController::AI_() {
  auto* g = gm();
  // When the bot may not play, the routine ends after a short wait without pressing.
  if (!(sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver())) {
    co_await pg::wait(random().range(0.1f, 0.4f));
    co_return;
  }
  // The bot's difficulty sets how hard it is pushed in a charge; an unlisted value keeps the
  // present force.
  switch (prefs().getInt("currentSelectedBots_Status")) {
    case 0: SumoForwardSpeed = 45; break;
    case 1: SumoForwardSpeed = 50; break;
    case 2: SumoForwardSpeed = 55; break;
    default: break;
  }
  // A random spell of spinning comes first, so bots started together do not all look for a target
  // at the same moment.
  co_await pg::wait(random().range(0.6f, 1.25f));
  // Spinning on, the bot holds its press until it faces an opponent, and never
  // charges out through a stop flag; within a turn one of them is ahead.
  for (float held = 0; !readyToCharge() && held < kMaxChargeHold; held += kAimStep) co_await pg::wait(kAimStep);
  // Reached with an opponent lined up or, failing that, after about 200 waits (4 s in steps of
  // 0.02 s), so the bot does not spin for ever. moveTank checks again that the figure and the game
  // are still in play, as either may have ended during the waits.
  moveTank();
  co_await pg::wait(random().range(0.1f, 0.4f));
}

}  // namespace game
