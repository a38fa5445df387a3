#pragma once
// The classic soccer ball on "SoccerBall": speed caps, the anti-stall push
// along the pitch, bounciness by height, its shadow, the kick-off blink, the
// last side to touch it, keeper and striker shot shaping, header knock-downs
// and the hand-over of the kick-off to the computer players.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
class Rigidbody;
struct PhysicMaterial;
}  // namespace pg

namespace game {

class MainScript;
class Player_AI;
class powerUps_;

class ballStart : public pg::Behaviour {
 public:
  PG_COMPONENT(ballStart)
  const pg::RoutineTable* routineTable() const override;

  std::string balllastHitTagName;
  bool ilkVurus = true;
  bool ilkCarpis = true;
  bool topYereCarpti = false;
  bool cezaSahasiIcinde = false;
  float maxBallYVelo = 12.5f;
  float maxBallZVelo = 12.5f;
  float minBallZVelo = 5.5f;
  float kafaPunchForce = 7;
  float ballShowTorque = 400;
  bool externalEffectsStriker = false;
  bool externalEffectsGK = true;
  float ballStartMass = 1.55f;
  float ballGamePlayMass = 1.25f;
  int sektirmeSayac = 0;
  // The last figure contact was a blue head (the header missions count such goals).
  bool lastTouchBlueHead = false;
  pg::Ref<pg::Rigidbody> r;
  pg::Ref<MainScript> m;
  pg::Ref<Player_AI> p;
  pg::Ref<powerUps_> u;
  pg::Vec3 gkCritShootVector{0, 0, 0};
  pg::Vec3 strikerCritShootVector{0, 0, 0};
  pg::Ref<pg::GameObject> _ballShadow;
  pg::Ref<pg::GameObject> blue1, blue2, red1, red2;
  std::shared_ptr<pg::PhysicMaterial> pmat;
  bool ballMinZSync = true;
  bool ballCanMinZSync = true;
  bool goalEnable = true;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onCollisionEnter(const pg::Collision& c) override;

  void startFade();
  void stopFade();
  void ballMinZSyncFunc();
  pg::Routine massChanger();

 private:
  pg::Routine fade();
  pg::Routine closeMinZSync();
  void setMeshShown(bool shown);
  void shapeShot(pg::Vec3 factors);
};

}  // namespace game
