#pragma once
// The lap car a ragdoll rides on the Racing, MotoCross and MonsterTrucks maps
// ("Car_Blue" … "Car_Yellow", fixed to the rider's root, so the rider's walk
// moves it). It pushes nothing: it keeps the engine sound on the seat's
// button, the driving look, crash clips, the ordered checkpoints of a lap and
// the lap report, and steers a bot rider to its next checkpoint.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace pg {
class AudioSource;
}

namespace game {

class GameController;

class RacingController : public pg::Behaviour {
 public:
  PG_COMPONENT(RacingController)

  pg::Ref<GameController> GM;
  std::string thisPlayerColor;
  // The burst model of the seat's car, with children "Wheel_1" to "Wheel_4".
  pg::Ref<pg::GameObject> thisCarBlownModelSource_;
  pg::Ref<pg::AudioSource> st;  // the looping engine
  float standardEngineSoundLevel = 0.1f;
  float engineLevel = 0;
  std::vector<std::string> carCrashSounds{"carCrash_1", "carCrash_2", "carCrash_3", "carCrash_4"};
  float lastButtonClick = 0;
  pg::Ref<pg::GameObject> tankWheel_Front_Right, tankWheel_Front_Left, tankWheel_Rear_Right, tankWheel_Rear_Left;
  pg::Ref<pg::GameObject> tankWheel_backSmoke_R;
  pg::Ref<pg::GameObject> backLight_R, backLight_L;
  std::vector<pg::Ref<pg::GameObject>> checkPointsObj;
  std::vector<bool> checkPoints;

  void start() override;
  void update() override;
  void onTriggerEnter(pg::Collider& other) override;
  void onCollisionEnter(const pg::Collision& collision) override;

  bool isAllCheckPointsTaken() const;
  void carHitObjectPlay();
  void carHitObjectPlayCollider();
  // Template operations the lap car does not use.
  void goLeft() {}
  void goRight() {}
  void stopCar() {}
  void moveTank() {}
  void stopTank() {}
  void playScoreRacing() {}
  void resetSumoPlayer() {}
  void DestroyTank() {}
  void scoreSumo() {}

 private:
  GameController* gm() const;
  void engineSound();
  void drivingLook();
  void steerBot();
  void crash(const std::string& otherName, float volume);
  void setDriving(bool driving);
};

}  // namespace game
