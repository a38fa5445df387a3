/*
 * Turns the ball's contacts into forces, sounds and goals. A figure's touch goes through kicks(),
 * which tests the facing before the stick or the bot, while a wall pushes without such a test.
 * Goals depend on a flag kept in the game controller, and forces need the body that start() looks
 * up.
 */
#include "arena/soccerBall.h"

#include <algorithm>
#include <string>

#include "arena/SoccerController.h"
#include "match/GameController.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

GameController* soccerBall::gm() const { return GM ? GM.get() : scene().findComponent<GameController>(); }

void soccerBall::start() { r = gameObject().getComponent<pg::Rigidbody>(); }

void soccerBall::update() {
  // The shadow stays on the ground and slides aside as the ball rises.
  if (auto* shadow = _ballShadow.get()) {
    const pg::Vec3 p = transform().position();
    // At height 2 the shadow lies 1.3 to the side, towards negative x.
    shadow->transform().setPosition({p.x - 0.65f * p.y, 0.864f, p.z});
  }
}

bool soccerBall::IsLookingAtObject(const pg::Transform& looker, pg::Vec3 target, float coneDegrees) {
  const pg::Vec3 to = target - looker.position();
  const pg::Vec3 d = glm::length(to) > 0.00001f ? glm::normalize(to) : pg::Vec3{0, 0, 0};
  // The left side follows the cosine, not the angle: 0 straight ahead, 90 at right angles, 180
  // behind. A cone of 120 allows up to 60, a dot product of at least 1/3, or about 70 degrees off
  // the facing. A target at the looker's own position gives 90 and fails there.
  return (1.0f - glm::dot(looker.forward(), d)) * 90.0f <= std::min(coneDegrees, 359.9999f) / 2.0f;
}

// Seat 1 kicks only with its stick held; a bot's seat 2 kicks whenever it faces the ball.
bool soccerBall::kicks(int seatIndex) const {
  auto* g = gm();
  const Seat* s = seatByIndex(seatIndex);
  auto* figure = g && s ? g->Soccer_C[static_cast<size_t>(seatIndex - 1)].get() : nullptr;
  if (!figure || !IsLookingAtObject(figure->transform(), transform().position(), angle)) return false;
  if (seatIndex == 2 && g->isAI) return true;
  return prefs().getInt(s->joystickKey("isPressed")) == 1;
}

void soccerBall::onCollisionEnter(const pg::Collision& c) {
  if (!c.gameObject) return;
  auto* g = gm();
  const std::string& other = c.gameObject->name;
  for (int i = 1; i <= 4; ++i) {
    if (other != "Soccer_" + std::to_string(i)) continue;
    // The sound plays on a touch even when it does not kick.
    if (g) g->playBallHitSound();
    if (kicks(i))
      if (auto* body = r.get()) body->addForce(c.gameObject->transform().forward() * 800.0f);
    break;
  }
  if (other == "wallCollider_") {
    if (g) g->playBallHitCollideSound();
    // Away from the wall: from the contact point to the ball's centre, in world space.
    if (auto* body = r.get(); body && !c.contacts.empty())
      body->addForce((transform().position() - c.contacts.front().point) * 250.0f);
  }
}

void soccerBall::onTriggerEnter(pg::Collider& other) {
  auto* g = gm();
  if (!g) return;
  const std::string& name = other.gameObject().name;
  const char* scorer = name == "redGoalTrigger" ? "Blue" : name == "blueGoalTrigger" ? "Red" : nullptr;
  if (!scorer || !g->soccerGameCanGoal) return;
  // Cleared before the round call, so a further goal contact cannot score until the flag is set
  // again elsewhere.
  g->soccerGameCanGoal = false;
  g->soccerGameRound(scorer);
}

}  // namespace game
