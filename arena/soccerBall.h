#pragma once
// The figure Soccer ball ("soccerBall_"): a figure facing it kicks it along its
// facing, the pitch walls push it back into play, and the goal triggers score
// for the side attacking them.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class Rigidbody;
class Transform;
}  // namespace pg

namespace game {

class GameController;

class soccerBall : public pg::Behaviour {
 public:
  PG_COMPONENT(soccerBall)

  pg::Ref<pg::GameObject> _ballShadow;
  pg::Ref<pg::Rigidbody> r;
  float maxBallYVelo = 12.5f, maxBallZVelo = 5.5f, maxBallXVelo = 5.5f;
  pg::Ref<GameController> GM;
  // Width in degrees of the cone in front of a figure inside which its touch kicks.
  float angle = 120;

  void start() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& c) override;
  void onTriggerEnter(pg::Collider& other) override;

  static bool IsLookingAtObject(const pg::Transform& looker, pg::Vec3 target, float coneDegrees);

 private:
  GameController* gm() const;
  bool kicks(int seatIndex) const;
};

}  // namespace game
