/*
 * Steers a vehicle by pushing its body, from a player's stick or from the direction its bot
 * stores, and adds engine sound, laps, a timed death and crash clips. The bot routine turns the
 * current target into lastDirectionsFor_AI_Player; controlLaw pushes along it, and the engine
 * sound reads it to tell whether a bot is driving. Passing a checkpoint in order moves the target
 * on, so lap progress also steers the bot. Sounds, bot and death run as routines started by name
 * and looked up in the table built here, which derived vehicles copy and extend.
 */
#include "arena/FigureVehicle.h"

#include <algorithm>
#include <charconv>

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// The checkpoint number of "CheckPoint_<k>", 0 for any other name.
int checkpointNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "CheckPoint_";
  // A bare prefix without digits is rejected here too.
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
  int k = 0;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(first, last, k);
  // The whole rest must be digits: "CheckPoint_3" gives 3, while "CheckPoint_3a" stops short of
  // the end and an overflowing number sets ec, so both give 0.
  return ec == std::errc() && end == last ? k : 0;
}

// Gathers t's own renderer and those of everything below it. An object named skip loses only its
// own renderer; its children are still visited.
void collectRenderers(pg::Transform& t, std::string_view skip, std::vector<pg::Ref<pg::MeshRenderer>>& out) {
  if (t.gameObject().name != skip)
    if (auto* r = t.gameObject().getComponent<pg::MeshRenderer>()) out.emplace_back(r);
  for (auto* child : t.children()) collectRenderers(*child, skip, out);
}

}  // namespace

// Searches depth first: a child, then all below it, then the next sibling. The object t itself is
// not tested, and no match gives null.
pg::Transform* FigureVehicle::findBelow(pg::Transform& t, std::string_view name) {
  for (auto* child : t.children()) {
    if (child->gameObject().name == name) return child;
    if (auto* deeper = findBelow(*child, name)) return deeper;
  }
  return nullptr;
}

// Returns a new table on each call, so a derived class can append its own entries to the copy
// without changing this one.
pg::RoutineTable FigureVehicle::vehicleRoutines() {
  // The vehicles' move sound comes first, so a start by name finds it before the template's.
  pg::RoutineTable t{pg::entry("TankMoveSound", &FigureVehicle::vehicleMoveSound)};
  for (auto& e : templateRoutines()) t.push_back(std::move(e));
  t.push_back(pg::entry("deadSteal", &FigureVehicle::deadSteal));
  t.push_back(pg::entry("deadStealNum", &FigureVehicle::deadStealNum));
  t.push_back(pg::entry("scoreAnimator", &FigureVehicle::scoreAnimator));
  t.push_back(pg::entry("DestroyTank", &FigureVehicle::DestroyTank));
  t.push_back(pg::entry("resetSumoPlayer", &FigureVehicle::resetSumoPlayer));
  t.push_back(pg::entry("scoreSumo", &FigureVehicle::scoreSumo));
  t.push_back(pg::entry("playScoreRacing", &FigureVehicle::playScoreRacing));
  t.push_back(pg::entry("scoreSoccerWistle", &FigureVehicle::scoreSoccerWistle));
  t.push_back(pg::entry("scoreSoccerWistleEnd", &FigureVehicle::scoreSoccerWistleEnd));
  t.push_back(pg::entry("scoreGoalNet", &FigureVehicle::scoreGoalNet));
  t.push_back(pg::entry("sumoHitObjectPlay", &FigureVehicle::sumoHitObjectPlay));
  t.push_back(pg::entry("sumoHitObjectPlayCollider", &FigureVehicle::sumoHitObjectPlayCollider));
  return t;
}

const pg::RoutineTable* FigureVehicle::routineTable() const {
  // Built at the first call and shared by all vehicles that do not override this method.
  static const pg::RoutineTable table = vehicleRoutines();
  return &table;
}

void FigureVehicle::start() {
  FigureController::start();
  // Until a death sets another point, the respawn point is the start position; it is copied after
  // the base start so that a value set there is the one taken.
  SumoLastPosition = SumoStartPosition;
  lastDirectionsFor_AI_Player = {0, 0};
  if (!a) a = gameObject().getComponent<pg::Animator>();
}

// --- steering ------------------------------------------------------------------------------------

void FigureVehicle::drive(float x, float z) {
  face(x, z);
  // The force grows with the length of (x, z): at factor 10, (0.6, 0.8) pushes with (6, 0, 8), and
  // half that direction pushes half as hard.
  if (auto* rb = m_Rigidbody.get()) rb->addForce({x * soccerPlayerForceFactor, 0, z * soccerPlayerForceFactor});
  setSpeed(0.6f);
}

void FigureVehicle::idle() {
  setSpeed(0);
  stopCoroutine("TankMoveSound");
}

void FigureVehicle::driveFromStick(const Seat& seat) { stickSteer(seat, soccerPlayerForceFactor); }

void FigureVehicle::controlLaw() {
  const int n = seatNumber();
  // Seat 0 has to leave before the lookup below is dereferenced. A vehicle in its timed death gets
  // no push until deadStealNum clears isStealDead.
  if (n == 0 || !Joystick || isStealDead) return;
  const Seat& seat = *seatByIndex(n);
  auto* g = gm();
  if (!isAI()) {
    // People steer from the countdown on.
    driveFromStick(seat);
    return;
  }
  // In bot play even the person in seat 1 waits for the game to start.
  if (!g || !g->GAMESTARTED_) return;
  if (n == 1) {
    driveFromStick(seat);
    return;
  }
  if (gameOver()) {
    idle();
    return;
  }
  // The stored direction is two-dimensional, so its y is the push along world z.
  drive(lastDirectionsFor_AI_Player.x, lastDirectionsFor_AI_Player.y);
  auto& p = prefs();
  const std::string walk = seat.joystickKey("walkSoundBool");
  // The walk flag is a request for one start: it is cleared at once, so the sound routine is not
  // started again every frame.
  if (p.getInt(walk) == 1) {
    startCoroutine("TankMoveSound");
    p.setInt(walk, 0);
  }
}

// --- per frame: engine sound and the developer's score key -------------------------------------------

void FigureVehicle::update() {
  FigureController::update();
  engineSoundStep();
  if (pg::Input::of(engine()).getDevKeyDown(pg::Key::N)) scoreSumo();
}

void FigureVehicle::engineSoundStep() {
  // The engine plays on st when it is set, otherwise on the vehicle itself; without an audio
  // source there nothing happens and engineLevel stays put.
  auto* sourceObject = st ? st.get() : &gameObject();
  auto* engineSource = sourceObject->getComponent<pg::AudioSource>();
  if (!engineSource) return;
  auto* g = gm();
  // Outside running play the engine is muted but engineLevel is kept, so the sound resumes from
  // the same level.
  if (!g || !g->GAMESTARTED_ || gameOver()) {
    engineSource->volume = 0;
    engineSource->pitch = 0.5f + std::min(engineLevel, 1.0f);
    return;
  }
  const int n = seatNumber();
  auto& p = prefs();
  bool driven = false;
  if (n == 1) {
    driven = p.getInt(seatByIndex(1)->joystickKey("isPressed")) == 1;
  } else if (n >= 2) {
    // A bot counts as driven only toward positive x or z: one heading down both axes winds down.
    driven = isAI() ? (lastDirectionsFor_AI_Player.x > 0.01f || lastDirectionsFor_AI_Player.y > 0.01f)
                    : p.getInt(seatByIndex(n)->joystickKey("isPressed")) == 1;
  }
  const float step = 0.5f * time().deltaTime();
  // The level moves by 0.5 a second, so it takes one second from 0 to its top of 0.5. There, with
  // the default base level of 0.1, the volume is 0.1 + 0.05 = 0.15 and the pitch 1.
  engineLevel = std::clamp(engineLevel + (driven ? step : -step), 0.0f, 0.5f);
  engineSource->volume = standardEngineSoundLevel + engineLevel / 10;
  engineSource->pitch = 0.5f + std::min(engineLevel, 1.0f);
}

pg::Routine FigureVehicle::vehicleMoveSound() {
  // Only the networked game sounds the move clip; every local game keeps it silent.
  const bool plays = prefs().getInt("isMultiplayer_") == 1 && now() - lastButtonClick2 >= 0.1f && sumoActive &&
                     !rotateAvailable && effectsOn();
  // The clip loops by waiting out its own length and starting the routine again by name. A run
  // that finds the condition false ends without a restart, so the sound then needs a new start.
  if (plays) {
    playEffect(sumoWalkSound, 1.0f);
    co_await pg::wait(fx::clipLength(sumoWalkSound));
    startCoroutine("TankMoveSound");
    lastButtonClick2 = now();
  }
  co_await pg::nextFrame();
}

// --- laps -------------------------------------------------------------------------------------------

bool FigureVehicle::isAllCheckPointsTaken() const {
  // A vehicle without checkpoints has no lap to finish.
  return !checkPoints.empty() && std::all_of(checkPoints.begin(), checkPoints.end(), [](bool b) { return b; });
}

void FigureVehicle::aimAt(size_t i) {
  // An index past the list keeps the old target. After the last checkpoint k the bot is led on
  // only if the list also has an entry k.
  if (i < checkpointObjList.size()) nextCheckpointObj = checkpointObjList[i];
}

bool FigureVehicle::lapTrigger(const std::string& name) {
  if (name == "FinishLine") {
    // An unfinished lap still returns true, because the name was a lap trigger even though nothing
    // is counted.
    if (!isAllCheckPointsTaken()) return true;
    pg::logLine("FinishLine");
    scoreSumo();
    startCoroutine("scoreAnimator");
    lapCounted();
    // Clearing the flags starts the next lap and keeps another touch of the finish line from
    // counting the same lap again.
    std::fill(checkPoints.begin(), checkPoints.end(), false);
    aimAt(0);
    return true;
  }
  const int k = checkpointNumber(name);
  // This range check also catches the 0 of foreign names and negative numbers, and it must come
  // before k is used as an index.
  if (k < 1 || static_cast<size_t>(k) > checkPoints.size()) return false;
  const auto i = static_cast<size_t>(k);
  // Each checkpoint counts only after the one before it.
  if (k == 1 || checkPoints[i - 2]) {
    // With three checkpoints, touching 1 sets entry 0 and aims at list entry 1; touching 3 next
    // changes nothing, as entry 1 is still false.
    checkPoints[i - 1] = true;
    aimAt(i);
  }
  return true;
}

void FigureVehicle::onTriggerEnter(pg::Collider& other) {
  if (localPlay() && racesLaps()) lapTrigger(other.gameObject().name);
}

// --- bot --------------------------------------------------------------------------------------------

pg::Routine FigureVehicle::AI_() {
  // The conditions for the bot to act, tested once per run; when they fail, the run skips straight
  // to the frame wait and the restart.
  auto running = [this] {
    auto* g = gm();
    return sumoActive && isAI() && botDrives() && g && g->GAMESTARTED_ && !gameOver();
  };
  const BotTuning* tuning = botTuning();
  if (tuning && running()) {
    // The difficulty is read again after each wait: a change meanwhile can add a second wait.
    auto& p = prefs();
    const float forces[3] = {tuning->easy, tuning->normal, tuning->hard};
    for (int status = 0; status < 3; ++status)
      if (p.getInt("currentSelectedBots_Status") == status) {
        // The new force applies during the pause already, while the direction stays the old one
        // until the pause is over.
        soccerPlayerForceFactor = forces[status];
        co_await pg::wait(botPause(tuning->lowKey, tuning->highKey, status));
      }
    // With no target the bot goes on in its last direction.
    if (auto* target = botTarget()) {
      // The direction is normalized in three dimensions, so a height difference weakens the push:
      // a target 3 up and 4 ahead along z has length 5 and gives (0, 0.8).
      const pg::Vec3 d = target->transform().position() - transform().position();
      const float length = glm::length(d);
      // A target at the vehicle's own position gives a zero direction instead of a division by
      // zero.
      const pg::Vec3 dir = length > 0.00001f ? d / length : pg::Vec3{0, 0, 0};
      lastDirectionsFor_AI_Player = {dir.x, dir.z};
      if (const Seat* s = seatByIndex(seatNumber())) {
        p.setFloat(s->joystickKey("X"), dir.x);
        p.setFloat(s->joystickKey("Y"), dir.z);
      }
    }
  }
  // The frame wait is passed even when the bot is idle, so the routine keeps polling and picks up
  // the start of the game by itself.
  co_await pg::nextFrame();
  startCoroutine("AI_");
}

// --- death ------------------------------------------------------------------------------------------

void FigureVehicle::outBody() {
  if (vehicle().freezesOnDeath) FigureController::outBody();
}

void FigureVehicle::DestroyTank() {
  // Read before the base step, which may change the state it depends on; afterwards a real death
  // could no longer be told from a repeated call.
  const bool dies = localPlay() && inPlayFlag();
  FigureController::DestroyTank();
  if (!dies) return;
  // The template falls over on death; a vehicle without that step stays on its wheels.
  if (!vehicle().deathAnimation)
    if (auto* anim = a.get()) anim->setBool("Death_b", false);
  SumoLastPosition = vehicle().respawnsAtStart ? SumoStartPosition : transform().position();
}

void FigureVehicle::deadSteal() {
  // A second hit during the timed death is ignored, so one death runs one deadStealNum and one
  // onStealDeath.
  if (isStealDead) return;
  startCoroutine("deadStealNum");
  isStealDead = true;
  onStealDeath();
}

pg::Routine FigureVehicle::deadStealNum() {
  // The coin clip depends on isStealGotMoney, so it must play before the flag is cleared below.
  if (isStealGotMoney) playEffect(coinSpending, 2.0f);
  DestroyTank();
  isStealGotMoney = false;
  if (auto* bag = thisMoneyBag.get()) bag->setActive(false);
  co_await pg::wait(3.0f);
  if (vehicle().stealRespawns) resetSumoPlayer();
  // Cleared after the respawn, so steering and new steal deaths stay blocked until the vehicle is
  // back.
  isStealDead = false;
}

// --- score blink and sounds --------------------------------------------------------------------------

pg::Routine FigureVehicle::scoreAnimator() {
  pg::Transform* car = findBelow(transform(), "Car_");
  if (!car) {
    pg::logLine(gameObject().name, ": no \"Car_\" to blink");
    co_return;
  }
  std::vector<pg::Ref<pg::MeshRenderer>> parts;
  collectRenderers(*car, vehicle().wheelParticle, parts);
  // Six steps of 0.125 s: off at steps 0, 2 and 4, on at 1, 3 and 5. The count must stay even, or
  // the blink would end with the car hidden.
  for (int i = 0; i < 6; ++i) {
    const bool on = i % 2 == 1;
    for (auto& r : parts)
      if (auto* renderer = r.get()) renderer->setEnabled(on);
    co_await pg::wait(0.125f);
  }
}

pg::GameObject* FigureVehicle::soundSource() const {
  // Looked up by name on each call; a scene without the shared source falls back to the vehicle.
  auto* shared = scene().find(vehicle().soundSource);
  return shared ? shared : const_cast<pg::GameObject*>(&gameObject());
}

void FigureVehicle::scoreSumo() { playEffect(scoreSumoSound, 0.25f, soundSource()); }
void FigureVehicle::playScoreRacing() { playEffect(scoreSumoSound, 1.0f); }
void FigureVehicle::scoreSoccerWistle() { playEffect(scoreSoccerWistleSound, 1.0f); }
void FigureVehicle::scoreSoccerWistleEnd() { playEffect(scoreSoccerWistleEndSound, 1.0f); }
void FigureVehicle::scoreGoalNet() { playEffect(scoreGoalNetSound, 2.5f); }

void FigureVehicle::crashSound(float volume) {
  // Both crash hooks share one gate: one crash clip per 0.15 s per vehicle.
  if (!effectsOn() || now() - lastButtonClick < 0.15f || carCrashSounds.empty()) return;
  // At most the first four clips take part: a list of six gives the bound 4, a list of two gives
  // 2. The empty list has already returned above.
  const int pick = random().range(0, std::min(4, static_cast<int>(carCrashSounds.size())));
  playEffect(carCrashSounds[static_cast<size_t>(pick)], volume, soundSource());
  // Stamped only when a clip plays, so muted hits do not stretch the gap: of hits at 0, 0.1 and
  // 0.2 s, the first and last sound.
  lastButtonClick = now();
}

void FigureVehicle::sumoHitObjectPlay() { crashSound(vehicle().seatHitVolume); }
void FigureVehicle::sumoHitObjectPlayCollider() { crashSound(0.075f); }

void FigureVehicle::onCollisionEnter(const pg::Collision& c) {
  // Overrides of onFigureContact may use c.gameObject without a test because of this check.
  if (!localPlay() || !c.gameObject) return;
  const std::string& other = c.gameObject->name;
  const std::string prefix = std::string(rules().prefix()) + "_";
  // Matches one seat digit after the prefix: with "Racing_", "Racing_3" counts as a seat, while
  // "Racing_12" is too long and "Racing_5" out of range.
  if (other.size() == prefix.size() + 1 && other.compare(0, prefix.size(), prefix) == 0 && other.back() >= '1' &&
      other.back() <= '4')
    sumoHitObjectPlay();
  else if (other == "collider_")
    sumoHitObjectPlayCollider();
  // Runs for contacts without a crash clip as well, so a vehicle can react to objects of its own.
  onFigureContact(c);
}

}  // namespace game
