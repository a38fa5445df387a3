/*
 * Drives a race car's engine sound, its look, its bot's target and its lap count. Each frame
 * update() moves an engine level with the seat's button, switches wheels and lights, and points a
 * bot at a checkpoint. Trigger contacts fill the checkpoint flags in order; the finish line reads
 * them, reports the round and clears them, and steerBot() reads the same flags to choose the
 * target. Car and wall contacts all end in crash(), which spaces out their sounds.
 */
#include "minigames/RacingController.h"

#include <algorithm>
#include <array>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "match/MatchMaps.h"
#include "match/Seat.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Transition.h"
#include "ragdoll/APRController.h"

namespace game {

namespace {

// At 0.5 per second the level takes one second from 0 to its top.
constexpr float kEngineRate = 0.5f, kEngineTop = 0.5f;
constexpr float kCrashGap = 0.15f;
constexpr float kCarCrashVolume = 0.1f, kWallCrashVolume = 0.07f;
// "CheckPoint_1" … "CheckPoint_7" set flags 0 … 6, each only after the one before it.
constexpr std::array<std::string_view, 7> kCheckPoints{"CheckPoint_1", "CheckPoint_2", "CheckPoint_3", "CheckPoint_4",
                                                       "CheckPoint_5", "CheckPoint_6", "CheckPoint_7"};
// A lap asks for flags 0 to 5; "CheckPoint_7" sets flag 6, which the bot's steering reads but the
// lap test does not.
constexpr size_t kLapFlags = 6;

bool isCarName(const std::string& name) {
  for (const auto& s : seats())
    if (name == "Car_" + std::string(s.name)) return true;
  return false;
}

bool isLapMap(const std::string& type) {
  return type == maps::Racing || type == maps::MotoCross || type == maps::MonsterTrucks;
}

void setOn(pg::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

GameController* RacingController::gm() const { return GM ? GM.get() : scene().findComponent<GameController>(); }

void RacingController::start() { standardEngineSoundLevel = 0.05f; }

bool RacingController::isAllCheckPointsTaken() const {
  // Keeps the range below from running past the end; a car with a shorter list cannot complete a
  // lap this way.
  if (checkPoints.size() < kLapFlags) return false;
  return std::all_of(checkPoints.begin(), checkPoints.begin() + kLapFlags, [](bool f) { return f; });
}

void RacingController::update() {
  engineSound();
  drivingLook();
  steerBot();
}

void RacingController::engineSound() {
  const Seat* seat = seatByName(thisPlayerColor);
  auto* g = gm();
  if (!seat || !g) return;
  auto* source = st.get();
  // Outside the race the car is silent, but its level is kept and still sets the pitch below.
  if (!g->GAMESTARTED_ || g->gameController_GameOver) {
    if (source) source->volume = 0;
  } else {
    const APRController* rider = g->ragdoll(*seat);
    const bool bot = rider && rider->botMode_234Players;
    const bool pressed = prefs().getInt(seat->joystickKey("isPressed")) == 1;
    const float step = kEngineRate * time().deltaTime();
    // A Blue seat in bot mode keeps its level as it is, while other bots climb to the top as if
    // the button were held.
    if (seat->color == SeatColor::Blue) {
      if (!bot) engineLevel += pressed ? step : -step;
    } else if (bot) {
      engineLevel += step;
    } else {
      engineLevel += pressed ? step : -step;
    }
    engineLevel = std::clamp(engineLevel, 0.0f, kEngineTop);
    // With the base of 0.05 the volume runs from 0.05 to 0.1, while the pitch below goes from 0.5
    // to 1.
    if (source) source->volume = standardEngineSoundLevel + engineLevel / 10;
  }
  if (source) source->pitch = 0.5f + std::clamp(engineLevel, 0.0f, 1.0f);
}

void RacingController::setDriving(bool driving) {
  for (auto* w : {&tankWheel_Front_Right, &tankWheel_Front_Left, &tankWheel_Rear_Right, &tankWheel_Rear_Left})
    if (auto* o = w->get())
      if (auto* t = o->getComponent<pg::RotationTransition>()) t->setEnabled(driving);
  setOn(backLight_R.get(), !driving);
  setOn(backLight_L.get(), !driving);
  if (auto* smoke = tankWheel_backSmoke_R.get())
    if (auto* p = smoke->getComponent<pg::ParticleSystem>()) {
      p->startColor = pg::Color(0, 0, 0, 1);
      p->startSize = 0.275f;
    }
}

void RacingController::drivingLook() {
  const Seat* seat = seatByName(thisPlayerColor);
  auto* g = gm();
  const APRController* rider = seat && g ? g->ragdoll(*seat) : nullptr;
  // A dead rider's car keeps the look it had last.
  if (!rider || !rider->isPlayerAlive) return;
  const bool bot = seat->color != SeatColor::Blue && rider->botMode_234Players;
  if (bot) {
    // A bot counts as driving from the start of the race; before that its look is left alone.
    if (g->GAMESTARTED_) setDriving(true);
    return;
  }
  setDriving(prefs().getInt(seat->joystickKey("isPressed")) == 1);
}

void RacingController::steerBot() {
  const Seat* seat = seatByName(thisPlayerColor);
  auto* g = gm();
  APRController* rider = seat && g ? g->ragdoll(*seat) : nullptr;
  if (!rider || seat->color == SeatColor::Blue || !rider->botMode_234Players || !rider->isPlayerAlive) return;
  if (checkPointsObj.empty()) return;
  // Finds the first flag not yet set: with flags 0 to 2 set, next is 3, the fourth checkpoint.
  // Both lists must therefore be in the same order.
  size_t next = 0;
  while (next < checkPoints.size() && checkPoints[next]) ++next;
  // After the last flag the bot heads for the first checkpoint, past the finish line.
  if (next >= checkPointsObj.size() || next >= checkPoints.size()) next = 0;
  if (auto* target = checkPointsObj[next].get()) rider->thisPlayer_nextTarget = target;
}

void RacingController::onTriggerEnter(pg::Collider& other) {
  const std::string& t = other.gameObject().name;
  if (isCarName(t) && t != gameObject().name) crash(t, kCarCrashVolume);
  if (t == "wallCollider_") crash(t, kWallCrashVolume);
  const std::string type = prefs().getString("gameType");
  if (!isLapMap(type)) return;
  for (size_t i = 0; i < kCheckPoints.size(); ++i) {
    if (t != kCheckPoints[i] || i >= checkPoints.size()) continue;
    if (i == 0) {
      checkPoints[0] = true;
      pg::logLine("c1 taken");
    } else if (checkPoints[i - 1]) {
      checkPoints[i] = true;
    }
  }
  auto* g = gm();
  if (t != "FinishLine" || !g || g->gameController_GameOver) return;
  // Monster trucks score on each crossing, the other lap maps only with the flags complete.
  if (type != maps::MonsterTrucks && !isAllCheckPointsTaken()) return;
  pg::logLine("Finish Line");
  if (const Seat* seat = seatByName(thisPlayerColor))
    if (auto* rider = g->ragdoll(*seat)) rider->PlayLocalScoreSound();
  g->GameController_GameRound(thisPlayerColor);
  // The cleared flags stop a second crossing from counting until the checkpoints are taken again.
  std::fill(checkPoints.begin(), checkPoints.end(), false);
}

void RacingController::onCollisionEnter(const pg::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& name = collision.gameObject->name;
  if (isCarName(name)) crash(name, kCarCrashVolume);
  if (name == "wallCollider_") crash(name, kWallCrashVolume);
}

void RacingController::crash(const std::string& otherName, float volume) {
  pg::logLine(gameObject().name, " touches ", otherName);
  const float now = static_cast<float>(time().time());
  // One bump can arrive as both trigger and collision, and the 0.15 s gap keeps that to one sound.
  // The empty list must be ruled out before a random index is drawn.
  if (now - lastButtonClick < kCrashGap || prefs().getInt("effectToggleStatus") != 0 || carCrashSounds.empty()) return;
  const auto& clip = carCrashSounds[static_cast<size_t>(random().range(0, static_cast<int>(carCrashSounds.size())))];
  fx::playOneShot(scene().find("Racing_SoundSource"), clip, volume);
  lastButtonClick = now;
}

// The name passed here only feeds the log line; the volume is what tells a car hit from a wall
// hit.
void RacingController::carHitObjectPlay() { crash("Car_", kCarCrashVolume); }
void RacingController::carHitObjectPlayCollider() { crash("wallCollider_", kWallCrashVolume); }

}  // namespace game
