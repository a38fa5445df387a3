/*
 * Runs a figure along negative x at a fixed speed and flips it between floor and ceiling, for
 * persons and bots alike. moveTank() starts the run by setting startRunGame, after which
 * fixedUpdate() restores the x velocity in every physics step while a ConstantForce supplies the
 * vertical pull. moveTank_2() is the one flip: the button, the contact-driven AI_() and the timed
 * draw in update() all end there. Contacts end or change the run, and runActive gates nearly
 * everything, so whichever of death or win comes first shuts the other out.
 */
#include "arena/RunController.h"

#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// The boost fades over the first time; the second is how long after a pickup the next one is
// ignored.
constexpr float kBoostSeconds = 2.25f, kBoostCooldown = 2.0f;
constexpr float kRandomFlipEvery = 4.0f;
// The bots' run speed by difficulty.
constexpr float kBotSpeed[3] = {18, 20, 22};

// The exact length matters: "Run_1" to "Run_4" pass, while "Run_5", "Run_12" and "RunMap_" don't.
bool isRunner(const std::string& name) {
  return name.size() == 5 && name.compare(0, 4, "Run_") == 0 && name[4] >= '1' && name[4] <= '4';
}

}  // namespace

const pg::RoutineTable* RunController::routineTable() const {
  // The routines started by name in this class need their entry here, since the list is written
  // out in full and doesn't build on templateRoutines().
  static const pg::RoutineTable table{
      pg::entry("AI_", &RunController::AI_), pg::entry("AI_2", &RunController::AI_2),
      pg::entry("TankMoveSound", &RunController::TankMoveSound),
      pg::entry("takeFasterNum", &RunController::takeFasterNum),
      pg::entry("winAnimation", &RunController::winAnimation), pg::entry("moveTank", &RunController::moveTank),
      pg::entry("moveTank_2", &RunController::moveTank_2), pg::entry("stopTank", &RunController::stopTank)};
  return &table;
}

bool RunController::botRunner() const { return isBotSeat(); }
bool RunController::runOver() const {
  auto* g = gm();
  // A null gm() counts as over, so code that has passed this check can use the pointer without
  // testing it again, as moveTank_2() does.
  return !g || g->runGameOver;
}

void RunController::start() {
  // No start pose: the round reset uses the scene's.
  if (!m_Rigidbody) m_Rigidbody = gameObject().getComponent<pg::Rigidbody>();
  buildModel();
  // Crouched until the run start lifts it.
  entercrouchAnimPlayer();
}

// Gives a bot a flip now and then even when it touches nothing. The timer restarts after each
// draw, won or lost, and AI_() restarts it too, so a flip made on contact postpones the next draw
// by four seconds.
void RunController::update() {
  FigureController::update();
  auto* g = gm();
  if (!localPlay() || !g || !g->GAMESTARTED_ || !runActive || !botRunner() || g->runGameOver) return;
  if (now() - lastAIStatement < kRandomFlipEvery) return;
  // The draw gives 0 to 9, so eight in ten lead to a flip.
  if (random().range(0, 10) <= 7) moveTank_2();
  lastAIStatement = now();
}

void RunController::fixedUpdate() {
  if (!localPlay() || !runActive || !startRunGame) return;
  if (auto* rb = m_Rigidbody.get()) {
    const pg::Vec3 v = rb->velocity();
    // Only x is overwritten, so a bump can't slow the runner for longer than a step, while y stays
    // free for the pull. A factor of 20 gives an x velocity of -20.
    rb->setVelocity({-runSpeedFactor, v.y, v.z});
  }
}

void RunController::setPull() {
  auto* push = gameObject().getComponent<pg::ConstantForce>();
  if (!push) push = gameObject().addComponent<pg::ConstantForce>();
  // Only the vertical part changes sign. With runSpeedFactorY = -50, rotateDirection true pulls
  // down with -50 and false pulls up with 50.
  push->force = {runSpeedFactorX, rotateDirection ? runSpeedFactorY : -runSpeedFactorY, 0};
}

void RunController::moveTank() {
  if (!runActive) return;
  // Opens fixedUpdate(), which leaves the body alone until now, so the runner stands still while
  // it waits.
  startRunGame = true;
  auto* push = gameObject().getComponent<pg::ConstantForce>();
  if (!push) push = gameObject().addComponent<pg::ConstantForce>();
  push->setEnabled(true);
  push->force = {runSpeedFactorX, runSpeedFactorY, 0};
  if (localPlay()) setSpeed(0.6f);
  startCoroutine("TankMoveSound");
}

void RunController::exitcrouchAnimPlayer() {
  if (auto* anim = a.get()) anim->setBool("Crouch_b", false);
}
void RunController::entercrouchAnimPlayer() {
  if (auto* anim = a.get()) anim->setBool("Crouch_b", true);
}

void RunController::moveTank_2() {
  // runOver() is tested before gm() is used below, which is what makes the unchecked pointer
  // valid.
  if (!localPlay() || runOver() || !runActive) return;
  auto* g = gm();
  // Against the computer only Blue's flip ticks off the tutorial, so a bot's flip can't dismiss it
  // for the person.
  if (g->isTutorialOpen && (!g->isAI || thisPlayerColor == "Blue")) g->clickTutorialDone(thisPlayerColor);
  rotateDirection = !rotateDirection;
  g->playGameClick2(thisPlayerColor);
  auto* push = gameObject().getComponent<pg::ConstantForce>();
  if (!push) {
    // Waiting: the side is kept, and the pull acts once the run start enables it.
    push = gameObject().addComponent<pg::ConstantForce>();
    push->setEnabled(false);
  }
  // Done before the model is looked up, so a runner without a model still changes sides.
  setPull();
  // A flip can come before the last turn has finished; without this the old and new tweens would
  // pull the model to different angles.
  for (auto* t : {&runAnimUpPart_1, &runAnimUpPart_2, &runAnimDownPart_1, &runAnimDownPart_2}) t->kill();
  auto* model = lastCreatedDummySumo.get();
  if (!model) return;
  auto& tweens = pg::Tweens::of(*model);
  auto& mt = model->transform();
  // The model is centred on its body, so turning it over keeps it in place.
  const pg::Vec3 p = mt.localPosition();
  if (rotateDirection) {
    runAnimUpPart_1 = tweens.rotateLocal(mt, {0, 0, 0}, runTurnFloatTime);
    runAnimUpPart_2 = tweens.moveLocal(mt, {p.x, 0, p.z}, runTurnFloatTime);
  } else {
    runAnimDownPart_1 = tweens.rotateLocal(mt, {0, 0, 180}, runTurnFloatTime);
    runAnimDownPart_2 = tweens.moveLocal(mt, {p.x, 0, p.z}, runTurnFloatTime);
  }
}

// The part that death and win share. With runActive cleared, a later stopTank() or stopTank_Win()
// returns at once, so the result of a run is settled only once.
void RunController::halt() {
  startRunGame = false;
  setSpeed(0);
  if (auto* g = gm()) g->clickTutorialDead(thisPlayerColor);
  runActive = false;
}

void RunController::stopTank() {
  if (!runActive) return;
  // Outside local play the body is only brought to rest: runActive stays set, and there is no
  // sound, indicator or dimmed button.
  if (!localPlay()) {
    rotateAvailable = true;
    if (auto* push = gameObject().getComponent<pg::ConstantForce>()) push->setEnabled(false);
    startRunGame = false;
    if (auto* rb = m_Rigidbody.get()) rb->setVelocity({0, 0, 0});
    return;
  }
  halt();
  if (auto* g = gm()) g->failIndicatorPlayer(thisPlayerColor);
  if (effectsOn()) {
    playEffect(hitHurtSound, 1.0f);
    playEffect(hitHurtSound, 1.0f);
  }
  // The body stays physical, so with the force left on it would go on being pulled after death.
  if (auto* push = gameObject().getComponent<pg::ConstantForce>()) push->setEnabled(false);
  if (auto* rb = m_Rigidbody.get()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
  // The body stays physical and its collider on: only the button goes.
  dimButton();
  stopCoroutine("TankMoveSound");
}

// Stops the body as a death does, but without the fail indicator, the hurt sound and the dimmed
// button.
void RunController::stopTank_Win() {
  if (!runActive) return;
  halt();
  if (auto* push = gameObject().getComponent<pg::ConstantForce>()) push->setEnabled(false);
  if (auto* rb = m_Rigidbody.get()) {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
  stopCoroutine("TankMoveSound");
}

void RunController::winAnimationPlay() {
  if (auto* anim = a.get()) anim->setBool("Jump_b", true);
}

void RunController::playRunStart() {
  playEffect(tankFiring, 1.0f);
  playEffect(tankFiring, 1.0f);
}

void RunController::onTriggerEnter(pg::Collider& other) {
  if (!localPlay() || !runActive) return;
  const std::string& name = other.gameObject().name;
  auto* g = gm();
  // stateAIEscape lets one reaction run at a time. It is closed here and opened by AI_() after its
  // flip, so several blocks met together cause a single flip.
  if (botRunner() && name == "Block_" && stateAIEscape) {
    stateAIEscape = false;
    startCoroutine("AI_");
  }
  if (name == "deadTriggerAnchor") stopTank();
  if (!runActive || !g) return;
  if (name == "winTriggerAnchor") recordFinish(other, *g);
  if (name == "Faster_" && canTakeFaster) {
    canTakeFaster = false;
    // Taken before doubling, because it is also the speed the tween returns to: 20 jumps to 40 and
    // falls back to 20 over 2.25 seconds.
    const float v = runSpeedFactor;
    runSpeedFactor = 2 * v;
    // The tween's functions hold a reference that turns null with the runner, not a raw this, so
    // they can't touch a destroyed object.
    pg::Ref<RunController> self(this);
    pg::Tweens::of(gameObject())
        .value([self] { return self ? self->runSpeedFactor : 0.0f; },
               [self](float x) {
                 if (self) self->runSpeedFactor = x;
               },
               v, kBoostSeconds, &gameObject());
    if (effectsOn()) {
      playEffect(boostSound, 1.0f);
      playEffect(boostSound, 1.0f);
    }
    startCoroutine("takeFasterNum");
  }
}

// Keeps the winner in g, comparing by lead, the seconds since the runner passed the near edge.
// With the line at x = -100 and a box 2 wide at scale 1 the edge is -99; at speed 20 a runner at
// -99.2 has a lead of 0.01 and beats one at -99.1 with 0.005.
void RunController::recordFinish(pg::Collider& line, GameController& g) {
  const int n = seatNumber();
  if (!n) return;
  // Runners at one speed often cross in the same physics step, which the engine
  // reports in seat order; within the step the one furthest past the line's near
  // edge (toward negative x) got there first.
  float lead = 0;
  // A runner that isn't moving toward negative x keeps a lead of 0, which also avoids dividing by
  // a speed near zero.
  if (auto* rb = m_Rigidbody.get(); rb && rb->velocity().x < -0.001f) {
    float edge = line.gameObject().transform().position().x;
    if (auto* box = dynamic_cast<pg::BoxCollider*>(&line))
      edge += 0.5f * box->size.x * line.gameObject().transform().lossyScale().x;
    lead = (edge - transform().position().x) / -rb->velocity().x;
  }
  // Fixed time doesn't advance within a physics step, so an exact comparison tells whether two
  // crossings belong to the same step. A later step can't replace the winner, and on an equal lead
  // the first one reported stays.
  const double step = time().fixedTime();
  // Only the first runner through is recorded.
  if (g.runGameInstaWin && !(step == g.runGameInstaWinStep && lead > g.runGameInstaWinLead)) return;
  g.runGameInstaWin = true;
  g.runGameInstaWinName = std::string(seatByIndex(n)->name);
  g.runGameInstaWinStep = step;
  g.runGameInstaWinLead = lead;
}

void RunController::onCollisionEnter(const pg::Collision& c) {
  if (!localPlay() || !c.gameObject) return;
  // A collider may sit on a child object, so the name is taken from the object that holds the
  // rigid body when there is one.
  const std::string& name = (c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject)->name;
  // A block makes a sound only once the run is on, so a runner that touches one while waiting
  // stays silent.
  if ((name == "Block_" && startRunGame) || name == "RunMap_" || isRunner(name)) sumoHitObjectPlay();
  if ((name == "Block_" || isRunner(name)) && runActive && botRunner() && stateAIEscape) {
    stateAIEscape = false;
    startCoroutine("AI_");
  }
}

pg::Routine RunController::takeFasterNum() {
  co_await pg::wait(kBoostCooldown);
  canTakeFaster = true;
}

// One reaction, not a loop: a short delay, a flip, the speed for the difficulty, then a pause
// before stateAIEscape opens again. Contacts during that pause are ignored, so the bot doesn't
// flip straight back.
pg::Routine RunController::AI_() {
  auto* g = gm();
  if (!(runActive && botRunner() && g && g->GAMESTARTED_ && !g->runGameOver)) {
    co_await pg::wait(random().range(0.1f, 0.4f));
    co_return;
  }
  co_await pg::wait(random().range(0.05f, 0.25f));
  moveTank_2();
  const int status = prefs().getInt("currentSelectedBots_Status");
  // Guards the index into kBotSpeed; with another value the speed stays as it was and the pause is
  // skipped.
  if (status >= 0 && status <= 2) {
    runSpeedFactor = kBotSpeed[status];
    co_await pg::wait(botPause("const_Bot_RandomFactor_0_25", "const_Bot_RandomFactor_0_5", status));
  }
  stateAIEscape = true;
  lastAIStatement = now();
  co_await pg::wait(random().range(0.1f, 0.4f));
}

// A plainer flip than AI_(): it sets no speed, takes no difficulty pause, and leaves both
// stateAIEscape and the update() timer alone.
pg::Routine RunController::AI_2() {
  auto* g = gm();
  if (!(runActive && botRunner() && g && g->GAMESTARTED_ && !g->runGameOver)) {
    co_await pg::wait(random().range(0.1f, 0.4f));
    co_return;
  }
  co_await pg::wait(random().range(0.05f, 0.25f));
  moveTank_2();
  stateAIEscape2 = true;
  co_await pg::wait(random().range(0.1f, 0.4f));
}

pg::Routine RunController::TankMoveSound() {
  if (!localPlay() || runOver()) {
    co_await pg::nextFrame();
    co_return;
  }
  playEffect(sumoWalkSound, prefs().getFloat("globalSound_playerWalkSoundPlayFactor"));
  co_await pg::wait(fx::clipLength(sumoWalkSound));
  // Starts again after the length of the clip, so the steps follow one another without overlap
  // until the run is over or stopTank() stops the routine.
  if (!runOver()) startCoroutine("TankMoveSound");
  co_await pg::nextFrame();
}

// Jumps for 1.75 seconds, drops the flag for 0.2 so that the jump can trigger afresh, and repeats
// until it is stopped from elsewhere. winAnimationPlay() sets the same flag once and leaves it.
pg::Routine RunController::winAnimation() {
  if (auto* anim = a.get()) anim->setBool("Jump_b", true);
  co_await pg::wait(1.75f);
  if (auto* anim = a.get()) anim->setBool("Jump_b", false);
  co_await pg::wait(0.2f);
  startCoroutine("winAnimation");
}

}  // namespace game
