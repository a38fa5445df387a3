#pragma once
// The classic game's camera, on a pitch camera: each frame it eases toward a
// fixed framing of the pitch chosen by its follow rule (`camId`) and by which
// side attacks, carries the sound sources along, and offers two shakes. It
// also holds a frame-rate measurement that a timed routine arms.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace pg {
class GameObject;
}

namespace game {

class MainScript;

class FPSDisplay : public pg::Behaviour {
 public:
  PG_COMPONENT(FPSDisplay)
  const pg::RoutineTable* routineTable() const override;

  // "ChaseCam1" or "inGameCam1"; any other text gives no follow.
  std::string camId;
  pg::Ref<pg::GameObject> soccerBall, blue1, red1, soundSources_;
  pg::Ref<MainScript> m;
  bool canChecked_onetime = true;
  bool fpsCountingStarted = false;
  float deltaTime = 0;
  float fps = 0;

  void start() override;
  void update() override;

  void ShakeCam();
  void ShakeCamDirek();
  pg::Routine fpsCheckStart();
  pg::Routine fpsCheck_Analiysis();

  // Where the follow rule puts the camera this frame, and how fast it gets there.
  struct Framing {
    pg::Vec3 position;
    float pitch, yaw;
    float rate;
  };
  // None when the rule gives no follow.
  bool framing(Framing& out) const;
};

}  // namespace game
