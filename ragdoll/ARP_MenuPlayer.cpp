/*
 * Plays random one-shot sounds for the menu figure. The three public play methods differ only in
 * clip list and volume and share playRandom, which holds the mute and empty-list checks. Two
 * routines, registered by name in the table, pace the cheers and the tickles.
 */
#include "ragdoll/ARP_MenuPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"

namespace game {

const pg::RoutineTable* ARP_MenuPlayer::routineTable() const {
  static const pg::RoutineTable table{
      pg::entry("HappyNumeratorLoop", &ARP_MenuPlayer::HappyNumeratorLoop),
      pg::entry("bodyTickleNumerator", &ARP_MenuPlayer::bodyTickleNumerator),
  };
  return &table;
}

void ARP_MenuPlayer::playRandom(const std::vector<std::string>& clips, float volume) {
  if (prefs().getInt("effectToggleStatus") != 0) return;
  if (clips.empty() || !SoundSource) {
    pg::logLine(gameObject().name, ": no clip or sound source, nothing to play");
    return;
  }
  SoundSource->playOneShot(clips[static_cast<size_t>(random().range(0, static_cast<int>(clips.size())))], volume);
}

void ARP_MenuPlayer::playTickleSound() { playRandom(tickleSounds, tickleSoundVolume); }
void ARP_MenuPlayer::PlayHappySound() { playRandom(happySounds, happySoundVolume); }
void ARP_MenuPlayer::PlayYeehaSound() { playRandom(heeyaSounds, yeehaSoundVolume); }

pg::Routine ARP_MenuPlayer::HappyNumeratorLoop() {
  auto w = [this] { return random().range(1.5f, 5.0f); };
  co_await pg::wait(w());
  // Even odds for a cheer. A pass with one takes three waits, 4.5 to 15 s; a silent pass takes
  // two, 3 to 10 s.
  if (random().range(0, 2) == 0) {
    PlayHappySound();
    co_await pg::wait(w());
    co_await pg::wait(w());
  } else {
    co_await pg::wait(w());
  }
  startCoroutine("HappyNumeratorLoop");
}

pg::Routine ARP_MenuPlayer::bodyTickleNumerator() {
  // Calls within 2 s of the last tickle end after one frame without a sound.
  if (canTickle) {
    playTickleSound();
    canTickle = false;
    co_await pg::wait(2.0f);
    canTickle = true;
  }
  co_await pg::nextFrame();
}

}  // namespace game
