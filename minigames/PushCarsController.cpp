/*
 * Turns presses of one button into a forward push, a pump of the balloon or a backward pull on the
 * rope, picked by the match's gameType. moveTank() starts the action and restarts the timer that
 * halts the figure, stopTank() marks the button as up, and the bots' AI_() goes through the same
 * pair. The pumping is settled in update(), the tug in tugLost() after a contact. Seat 1's figure
 * ties everyone to the rope and keeps the rope objects for all.
 */
#include "minigames/PushCarsController.h"

#include <algorithm>

#include "arena/FigureReferee.h"
#include "match/GameController.h"
#include "match/MatchFx.h"
#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
// Added to each axis of the balloon's scale per pump, not multiplied.
constexpr float kPumpGrowth = 1.15f;
constexpr float kPumpSeconds = 0.1f;
// How far a figure on the rope may stray from where it was tied.
constexpr float kRopeSlack = 0.35f;
}  // namespace

const FigureRules& PushCarsController::rules() const { return figure_rules::PushCars; }

const pg::RoutineTable* PushCarsController::routineTable() const {
  // The inherited entries are copied once into a static table, and leaving out the one of the same
  // name means the name stands for this class's routine alone.
  static const pg::RoutineTable table = [] {
    pg::RoutineTable t;
    // The duels' move sound plays once per press; the template's loop is not theirs.
    for (auto& e : templateRoutines())
      if (e.name != "TankMoveSound") t.push_back(std::move(e));
    t.push_back(pg::entry("TankMoveSound", &PushCarsController::TankMoveSound));
    t.push_back(pg::entry("checkSpammerFalse", &PushCarsController::checkSpammerFalse));
    t.push_back(pg::entry("attackReflexNum", &PushCarsController::attackReflexNum));
    t.push_back(pg::entry("winAnimation", &PushCarsController::winAnimation));
    t.push_back(pg::entry("boomBalloonSoundPlay", &PushCarsController::boomBalloonSoundPlay));
    return t;
  }();
  return &table;
}

// Without a match controller this is false for every type, so the mode branches are skipped.
bool PushCarsController::variant(std::string_view type) const {
  auto* g = gm();
  return g && g->gameType == type;
}

// Seats count from 1 and Push_C from 0, so seat 3 reads Push_C[2]. The result is null for a bad
// index, an empty slot or a figure of another class, and callers must test it.
PushCarsController* PushCarsController::seatFigure(int index) const {
  auto* g = gm();
  if (!g || index < 1 || index > 4) return nullptr;
  auto* c = g->Push_C[static_cast<size_t>(index - 1)].get();
  return c ? dynamic_cast<PushCarsController*>(c) : nullptr;
}

void PushCarsController::start() {
  FigureController::start();
  // balloonStart_ keeps the scale before any pump, and update() measures the growth from it.
  if (variant("PumpUp") && thisBalloon) thisBalloonScale = balloonStart_ = thisBalloon->transform().localScale();
  if (!variant("PullTheRope")) return;
  if (auto* anim = a.get()) anim->setInt("WeaponType_int", 1);
  // One figure ties all seats; if each seat did so, every figure would collect several joints.
  if (gameObject().name == "PushCars_1") attachRope();
}

void PushCarsController::attachRope() {
  auto* g = gm();
  if (!g) return;
  pg::GameObject* rope = nullptr;
  int seatsOnRope = 0;
  switch (g->playerCount) {
    case 2: rope = Rope_2.get(), seatsOnRope = 2; break;
    case 3: rope = Rope_3.get(), seatsOnRope = 3; break;
    case 1:
    case 4: rope = Rope_1_4Player.get(), seatsOnRope = 4; break;
    default: return;
  }
  // Tested before the rope is shown, as the joints need a body to hold on to.
  auto* body = rope ? rope->getComponent<pg::Rigidbody>() : nullptr;
  if (!body) return;
  rope->setActive(true);
  for (int i = 1; i <= seatsOnRope; ++i) {
    auto* f = seatFigure(i);
    if (!f) continue;
    auto* joint = f->gameObject().addComponent<pg::ConfigurableJoint>();
    joint->connectedBody = body;
    joint->xMotion = joint->yMotion = joint->zMotion = pg::JointMotion::Limited;
    joint->linearLimit.limit = kRopeSlack;
  }
}

// --- the button --------------------------------------------------------------------------------------

void PushCarsController::moveTank() {
  auto* g = gm();
  if (!sumoActive || !g || g->pushCarsGameOver) return;
  if (g->isTutorialOpen) g->clickTutorialDone(thisPlayerColor);
  // TankMoveSound() plays only while this is false, so it is cleared before that routine is
  // started.
  rotateAvailable = false;
  auto* rb = m_Rigidbody.get();
  if (pushes()) {
    startCoroutine("TankMoveSound");
    if (rb) rb->addForce(transform().forward() * SumoForwardSpeed);
    setSpeed(0.6f);
  } else if (variant("PumpUp")) {
    startCoroutine("attackReflexNum");
  } else if (variant("PullTheRope")) {
    startCoroutine("TankMoveSound");
    // The pull grows with the seats on the rope, and one person plays on the four-seat rope. With
    // a SumoForwardSpeed of 100, two people pull with 135 each, three with 155, and one or four
    // with 175; the minus sign below turns it backward.
    const int people = g->playerCount;
    const float k = people == 2 ? 1.35f : people == 3 ? 1.55f : (people == 1 || people == 4) ? 1.75f : 1.0f;
    if (rb) rb->addForce(-(k * transform().forward() * SumoForwardSpeed));
    setSpeed(0.6f);
  }
  // Each press restarts the stop timer, so only a quick rhythm keeps the figure going.
  stopCoroutine("checkSpammerFalse");
  startCoroutine("checkSpammerFalse");
}

// Letting go only ends the sound and raises the flag. The figure is halted by checkSpammerFalse(),
// whose time runs from the press, not from the release.
void PushCarsController::stopTank() {
  if (!sumoActive) return;
  rotateAvailable = true;
  stopCoroutine("TankMoveSound");
}

pg::Routine PushCarsController::checkSpammerFalse() {
  // With the default 0.4 s, presses at 0, 0.3 and 0.6 s halt the figure at 1.0 s, because each one
  // cancels the wait before it.
  co_await pg::wait(pushTimeFactor);
  setSpeed(0);
  if (auto* rb = m_Rigidbody.get()) {
    // This clears the whole velocity, so motion gained from a knock ends here too.
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity({0, 0, 0});
  }
}

pg::Routine PushCarsController::TankMoveSound() {
  // Clips start at least 0.1 s apart: a press 0.06 s after one that sounded stays silent.
  if (sumoActive && !rotateAvailable && now() - lastButtonClick >= 0.1f && effectsOn()) {
    playEffect(sumoWalkSound, prefs().getFloat("globalSound_playerWalkSoundPlayFactor"));
    lastButtonClick = now();
  }
  co_await pg::wait(fx::clipLength(sumoWalkSound));
  co_await pg::nextFrame();
}

// --- every step and frame ------------------------------------------------------------------------------

void PushCarsController::fixedUpdate() {
  if (!sumoActive) return;
  auto* rb = m_Rigidbody.get();
  if (rb && transform().position().x > -125) {
    pg::Vec3 v = rb->velocity();
    // Caps only the speed toward negative x, and only while x is above -125: -35 becomes -28, +35
    // stays, and y and z are kept.
    if (v.x <= -28) {
      v.x = -28;
      rb->setVelocity(v);
    }
  }
  if (auto* box = gameObject().getComponent<pg::BoxCollider>()) box->material = rotateAvailable ? pm : nullptr;
}

void PushCarsController::update() {
  // Only seat 1's figure reads these keys, for both seats; otherwise every figure would repeat
  // each press.
  if (engine().devKeys() && tankName == "PushCars_1") {
    auto& in = pg::Input::of(engine());
    struct DevKey {
      pg::Key key;
      int seat;
    };
    for (const DevKey k : {DevKey{pg::Key::B, 1}, DevKey{pg::Key::C, 2}})
      if (auto* f = seatFigure(k.seat)) {
        if (in.getDevKeyDown(k.key)) f->moveTank();
        if (in.getKeyUp(k.key)) f->stopTank();
      }
  }
  FigureController::update();
  if (!variant("PumpUp") || seatNumber() == 0) return;
  if (auto* anim = a.get()) {
    anim->setBool("Crouch_b", true);
    anim->setInt("WeaponType_int", 1);
    anim->setFloat("Body_Vertical_f", reflexAttackFactor);
  }
  // The tweens change only the fields, and this hands their current value to the balloon each
  // frame.
  if (auto* balloon = thisBalloon.get()) balloon->transform().setLocalScale(thisBalloonScale);
  // With 25 pumps the balloon must grow by 28.75, so one that starts at 10 pops near 38.75. The
  // small tolerance absorbs rounding from the many additions, and popped_ lets the win be reported
  // once.
  if (!popped_ && thisBalloonScale.x - balloonStart_.x >= pumpsToPop * kPumpGrowth - 0.001f) {
    popped_ = true;
    boomBalloonSoundPlay();
    if (auto* referee = scene().findComponent<FigureReferee>()) referee->decide(thisPlayerColor);
  }
}

// --- pumping and the balloon ---------------------------------------------------------------------------

pg::Routine PushCarsController::attackReflexNum() {
  if (!variant("PumpUp")) co_return;
  playEffect(swooshSound, 0.35f);
  if (auto* g = gm()) g->playGameClick2(thisPlayerColor);
  auto& tweens = pg::Tweens::of(gameObject());
  tweens.value([this] { return reflexAttackFactor; }, [this](float v) { reflexAttackFactor = v; }, -1.0f,
               kPumpSeconds, this);
  // The target counts from the scale at the moment of the press: from 10 it is 11.15, and a new
  // press halfway, at about 10.58, aims for 11.73.
  tweens.value([this] { return thisBalloonScale; }, [this](pg::Vec3 v) { thisBalloonScale = v; },
               thisBalloonScale + pg::Vec3(kPumpGrowth), kPumpSeconds, this);
  co_await pg::wait(kPumpSeconds);
  tweens.value([this] { return reflexAttackFactor; }, [this](float v) { reflexAttackFactor = v; }, 0.0f,
               kPumpSeconds, this);
  co_await pg::wait(kPumpSeconds);
}

void PushCarsController::boomBalloonSoundPlay() {
  if (!variant("PumpUp")) return;
  playEffect(boomBalloonSound, 2.5f);
  disappaerBalloon();
}

void PushCarsController::disappaerBalloon() {
  if (!variant("PumpUp")) return;
  // Muted, the balloon still pops: only the clip is silent.
  playEffect(boomBalloonSound, 3.0f);
  if (auto* balloon = thisBalloon.get())
    for (auto* r : balloon->getComponentsInChildren<pg::MeshRenderer>(true)) r->setEnabled(false);
}

void PushCarsController::hurtSoundPlay() { playEffect(hurtSound, 1.0f); }

// --- contacts: car knocks and the tug's line -------------------------------------------------------------

namespace {
// A match at position 0 is a prefix test, so any ending of the car's name will do.
bool isMuscleCar(const pg::GameObject* o) { return o && o->name.rfind("SR_Veh_MuscleCar_", 0) == 0; }
}  // namespace

void PushCarsController::onFigureContact(const pg::Collision& c) {
  if (isMuscleCar(c.gameObject) && now() - lastHitSoundPlayed2 >= 0.5f && effectsOn()) {
    playEffect(sumoHitSumo, 0.35f);
    lastHitSoundPlayed2 = now();
  }
  // Touching "dead_Collider" loses the tug for this figure's side, and nothing more happens once
  // pushCarsGameOver is set.
  auto* g = gm();
  if (variant("PullTheRope") && c.gameObject && c.gameObject->name == "dead_Collider" && g && !g->pushCarsGameOver)
    tugLost();
}

void PushCarsController::onCollisionExit(const pg::Collision& c) {
  if (!isMuscleCar(c.gameObject) || !c.rigidbody) return;
  // As contact ends the car keeps half its speed, so 12 becomes 6.
  c.rigidbody->setVelocity(c.rigidbody->velocity() * 0.5f);
}

// Ends the tug with this figure's side as the loser. If seat 3 touches the line, Blue has lost,
// Red is reported, seats 2 and 4 celebrate and seats 1 and 3 lose their boxes. The caller must
// have checked gm(), which is used here without a test.
void PushCarsController::tugLost() {
  const int n = seatNumber();
  if (n == 0) return;
  const bool blueLost = n == 1 || n == 3;
  auto* g = gm();
  g->timerFadeOutFunc();
  auto* first = seatFigure(1);
  if (first) {
    first->hurtSoundPlay();
    // The ropes are taken from seat 1's figure, whichever seat lost, since attachRope() showed one
    // of its three.
    for (auto* rope : {first->Rope_1_4Player.get(), first->Rope_2.get(), first->Rope_3.get()})
      if (rope) rope->setActive(false);
  }
  g->pushCarsGameEnd(blueLost ? "Red" : "Blue");
  const std::array<int, 2> winners = blueLost ? std::array<int, 2>{2, 4} : std::array<int, 2>{1, 3};
  const std::array<int, 2> losers = blueLost ? std::array<int, 2>{1, 3} : std::array<int, 2>{2, 4};
  // The side's first seat celebrates without an activity test, its partner only when active in the
  // scene.
  for (int w : winners)
    if (auto* f = seatFigure(w); f && (w == winners[0] || f->gameObject().activeInHierarchy())) f->winAnimationPlay();
  for (int l : losers)
    if (auto* f = seatFigure(l); f && f->gameObject().activeInHierarchy())
      if (auto* box = f->gameObject().getComponent<pg::BoxCollider>()) box->setEnabled(false);
  // The score goes through one figure, so the side scores once and not per partner.
  if (auto* f = seatFigure(winners[0])) f->scoreSumo();
  for (const auto& s : seats()) g->clickTutorialDead(std::string(s.name));
}

void PushCarsController::winAnimationPlay() { startCoroutine("winAnimation"); }

// Holds the jump flag for 1.75 s, drops it for 0.2 s and starts itself again, so the jump repeats
// about every 1.95 s until the coroutine is stopped.
pg::Routine PushCarsController::winAnimation() {
  if (auto* anim = a.get()) anim->setBool("Jump_b", true);
  co_await pg::wait(1.75f);
  if (auto* anim = a.get()) anim->setBool("Jump_b", false);
  co_await pg::wait(0.2f);
  startCoroutine("winAnimation");
}

// --- death and respawn ---------------------------------------------------------------------------------------

void PushCarsController::DestroyTank() {
  // No handler of the duels reads the online flag.
  die();
}

void PushCarsController::resetSeatButton() {
  // Whatever the seat count.
  restoreButton(tankControlButton.get());
}

void PushCarsController::resetSumoPlayer() {
  // No handler of the duels reads the online flag; the respawn starts no bot routine.
  FigureController::resetSumoPlayer();
}

// --- bots ------------------------------------------------------------------------------------------------

pg::Routine PushCarsController::AI_() {
  auto* g = gm();
  const auto running = [&] { return sumoActive && g && g->GAMESTARTED_ && !g->pushCarsGameOver; };
  // The integer range leaves out its upper end, so the draw is 0 or 1: a short tap, or a hold
  // whose length depends on the bots' stored status.
  if (random().range(0, 2) == 1) {
    if (running()) {
      moveTank();
      co_await pg::wait(random().range(0.12f, 0.175f));
      stopTank();
    }
    co_await pg::wait(random().range(0.1f, 0.125f));
  } else {
    if (running()) {
      moveTank();
      // Only the pass equal to the stored status waits; with a value outside 0 to 2 the button is
      // released at once.
      for (int status = 0; status <= 2; ++status)
        if (prefs().getInt("currentSelectedBots_Status") == status)
          co_await pg::wait(botPause("const_Bot_RandomFactor_0_05", "const_Bot_RandomFactor_0_15", status));
      stopTank();
    }
    co_await pg::wait(random().range(0.05f, 0.1f));
  }
  // The routine goes on while the match has not started, so the bot begins to press by itself once
  // running() turns true.
  if (g && !g->pushCarsGameOver) startCoroutine("AI_");
}

}  // namespace game
