#pragma once
// Two background vehicles driving back and forth along the world z axis,
// each honking with its light lit early in every run and turning about at
// each end. They run from scene start to unload, whatever the match does.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tweens.h"

namespace pg {
class AudioSource;
}

namespace game {

class carRoam : public pg::Behaviour {
 public:
  PG_COMPONENT(carRoam)
  // One row of the vehicle table.
  struct Vehicle;
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::GameObject> arac1, arac2;
  pg::Ref<pg::GameObject> carLight_1, carLight_2;
  bool yon1 = true, yon2 = true;
  // Bounds of the run seconds (internal settings): 5, 6 or 7.
  int gitmeSuresi_1 = 5, gitmeSuresi_2 = 8;
  pg::Ref<pg::AudioSource> s1, s2;
  std::string engineSound1 = "engineSound", engineSound2 = "engineSound";
  std::vector<std::string> hornSounds{"horn"};
  pg::TweenHandle engineSoundVolTween_1, engineSoundVolTween_2;

  void start() override;
  void playHornRandom();
  void playHornRandom2();

  pg::Routine arac1YurumeNum();
  pg::Routine arac2YurumeNum();
  pg::Routine playHornRandomNum();
  pg::Routine playHornRandomNum2();

 private:
  pg::Routine drive(const Vehicle& v);
  pg::Routine honk(const Vehicle& v);
  bool effectsOn() const;
};

}  // namespace game
