/*
 * Steers soccer figures by stick, or seat 2 as a bot against a single person. The bot's thinking
 * and moving are split: AI_() works out a direction toward the ball a few times a second at most
 * and stores it in lastDirectionsFor_AI_Player_2, and controlLaw() pushes along the stored
 * direction in between. update() turns the stick's held state into press and release calls, and a
 * touch on the ball adds random spin.
 */
#include "arena/SoccerController.h"

#include "minigames/SoccerBotRunTarget.h"
#include "platform/core/Scene.h"

#include <cmath>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const FigureRules& SoccerController::rules() const { return figure_rules::Soccer; }

const pg::RoutineTable* SoccerController::routineTable() const {
  static const pg::RoutineTable table = [] {
    auto t = templateRoutines();
    t.push_back(pg::entry("scoreGoalNet", &FigureController::scoreGoalNet));
    t.push_back(pg::entry("scoreSoccerWistle", &FigureController::scoreSoccerWistle));
    t.push_back(pg::entry("scoreSoccerWistleEnd", &FigureController::scoreSoccerWistleEnd));
    return t;
  }();
  return &table;
}

void SoccerController::update() {
  // Keeps the separate collider object five units above the figure; it is moved by hand every
  // frame, for bots as well.
  if (auto* c = thisCollider.get()) c->transform().setPosition(transform().position() + pg::Vec3{0, 5, 0});
  // A person's stick also presses and releases, for the tutorial tick and the walk clip.
  if (personSeat() && !(isAI() && seatNumber() != 1)) {
    // Compares the held flag with the last frame's, so moveTank() and stopTank() run once per
    // press and release and not in each frame the stick is held.
    const Seat* s = seatByIndex(seatNumber());
    const bool held = prefs().getInt(s->joystickKey("isPressed")) == 1;
    if (held && !stickHeld_) moveTank();
    if (!held && stickHeld_) stopTank();
    stickHeld_ = held;
  }
  // Below this line is keyboard control for development: V works the first seat and M the second.
  if (!engine().devKeys()) return;
  auto& in = pg::Input::of(engine());
  struct DevKey {
    pg::Key key;
    const char* figure;
  };
  for (const DevKey k : {DevKey{pg::Key::V, "Soccer_1"}, DevKey{pg::Key::M, "Soccer_2"}}) {
    if (tankName != k.figure) continue;
    if (in.getDevKeyDown(k.key)) moveTank();
    if (in.getKeyUp(k.key)) stopTank();
  }
}

void SoccerController::controlLaw() {
  if (!Joystick) return;
  auto* g = gm();
  if (!g) return;
  const int n = seatNumber();
  if (n == 0) return;
  if (!g->isAI) {
    stickSteer(*seatByIndex(n), soccerPlayerForceFactor);
    return;
  }
  // This wait for the start applies to games against the computer; with persons only, the sticks
  // have been served above. Seats 3 and 4 get no push here.
  if (!g->GAMESTARTED_ || gameOver()) return;
  if (n == 1) {
    stickSteer(*seatByIndex(1), soccerPlayerForceFactor);
  } else if (n == 2) {
    // The direction is as old as the last AI_() pass, so the bot runs straight until the next one.
    const pg::Vec2 d = lastDirectionsFor_AI_Player_2;
    face(d.x, d.y);
    if (auto* rb = m_Rigidbody.get()) rb->addForce({d.x * soccerPlayerForceFactor, 0, d.y * soccerPlayerForceFactor});
    setSpeed(0.6f);
    const std::string walk = seatByIndex(2)->joystickKey("walkSoundBool");
    // A request that is used up when read: clearing it starts the walk clip once, where otherwise
    // each call would start another.
    if (prefs().getInt(walk) == 1) {
      startCoroutine("TankMoveSound");
      prefs().setInt(walk, 0);
    }
  }
}

void SoccerController::onFigureContact(const pg::Collision& c) {
  if (!c.gameObject || c.gameObject->name != "soccerBall_") return;
  if (auto* rb = c.gameObject->getComponent<pg::Rigidbody>()) {
    auto& r = random();
    const float x = r.range(-20.0f, 20.0f), y = r.range(-20.0f, 20.0f), z = r.range(-20.0f, 20.0f);
    // Up to 20 either way on each axis, so the same touch doesn't send the ball off in the same
    // way twice.
    rb->addTorque({x, y, z});
  }
}

void SoccerController::resetSeatButton() {
  auto* g = gm();
  // With fewer than two players the button is left as it is.
  if (g && g->playerCount >= 2) FigureController::resetSeatButton();
}

namespace {
// The figures are a metre wide and the ball small.
constexpr LineUp kFigureLineUp{.behindDistance = 1.2f, .lineUpTolerance = 0.6f, .throughDistance = 2};
}  // namespace

pg::Routine SoccerController::AI_() {
  auto* g = gm();
  if (sumoActive && isBotSeat() && g && g->GAMESTARTED_ && !gameOver()) {
    struct Level {
      int status;
      float force;
    };
    // The setting is read again before each level, so a change during a pause can match a later
    // one: going from 0 to 2 in the first pause applies both, and force 54 stays. A value outside
    // 0 to 2 changes nothing and doesn't pause.
    for (const Level l : {Level{0, 46}, Level{1, 50}, Level{2, 54}}) {
      if (prefs().getInt("currentSelectedBots_Status") != l.status) continue;
      soccerPlayerForceFactor = l.force;
      co_await pg::wait(botPause("const_Bot_RandomFactor_0_15", "const_Bot_RandomFactor_0_5", l.status));
    }
    if (tankName == "Soccer_2") {
      pg::Vec3 d{0, 0, 0};
      if (auto* ball = ball_.get()) {
        // Lined up behind the ball toward the goal it scores in, as the ragdoll bot does:
        // straight at the ball it kicked it wherever it met it.
        const pg::Vec3 ballAt = ball->transform().position();
        const pg::GameObject* goal = scene().find("blueGoalTrigger");
        // Without a goal in the scene the bot falls back to running straight at the ball.
        const pg::Vec3 point =
            goal ? lineUpRunPoint(transform().position(), ballAt, goal->transform().position(), kFigureLineUp) : ballAt;
        pg::Vec3 to = point - transform().position();
        // The height difference counts in the normalizing below but is dropped from the push, so a
        // ball well above the figure weakens the run. At equal height an offset of (3, 0, 4) gives
        // 0.6 and 0.8.
        to.y = ballAt.y - transform().position().y;
        if (glm::length(to) > 0.00001f) d = glm::normalize(to);
      }
      pg::logLine(gameObject().name, " aims at the ball: ", d.x, ", ", d.y, ", ", d.z);
      // With no ball, or already on the point, d is still zero and the bot's push stops.
      lastDirectionsFor_AI_Player_2 = {d.x, d.z};
      prefs().setFloat("joystickRed_X", d.x);
      prefs().setFloat("joystickRed_Y", d.z);
    }
  }
  co_await pg::wait(random().range(0.1f, 0.4f));
  startCoroutine("AI_");
}

}  // namespace game
