#pragma once
// The menu's ragdoll puppet: no body logic, no input, only the cheering loop
// and the tickle sound of the in-game emotes, on its own audio source.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace pg {
class AudioSource;
}

namespace game {

class ARP_MenuPlayer : public pg::Behaviour {
 public:
  PG_COMPONENT(ARP_MenuPlayer)
  const pg::RoutineTable* routineTable() const override;

  pg::Ref<pg::AudioSource> SoundSource;
  std::vector<std::string> tickleSounds, happySounds, heeyaSounds;
  float tickleSoundVolume = 0.25f, happySoundVolume = 0.25f, yeehaSoundVolume = 0.25f;
  bool canTickle = true;  // no tickle pause is running

  void playTickleSound();
  void PlayHappySound();
  void PlayYeehaSound();

  pg::Routine HappyNumeratorLoop();
  pg::Routine bodyTickleNumerator();

 private:
  void playRandom(const std::vector<std::string>& clips, float volume);
};

}  // namespace game
