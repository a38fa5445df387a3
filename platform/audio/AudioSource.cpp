/*
 * Passes a source's play, pause and stop requests to the engine's AudioSystem and keeps only the
 * id of the main play. Settings stay in public fields, which the system reads again each frame, so
 * changing one needs no call here. One-shots get voices of their own whose ids are not kept; they
 * can be reached only through the source as a whole.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pg {

// voice_ is left at 0, so a copy cannot stop or query the original's play.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute) {}

bool AudioSource::canSound(const char* what) const {
  if (isActiveAndEnabled()) return true;
  logLine("AudioSource on ", gameObject().name, ": ", what, " on a disabled or inactive source ignored");
  return false;
}

void AudioSource::play() {
  if (!clip) {
    logLine("AudioSource on ", gameObject().name, ": play without a clip");
    return;
  }
  if (!canSound("play")) return;
  AudioSystem& audio = AudioSystem::of(engine());
  // Ends only the previous main play; one-shots run on. On a first play the id is 0 and the call
  // does nothing.
  audio.stopVoice(voice_);
  voice_ = audio.startVoice(*this, clip, false, 1);
}

void AudioSource::stop() {
  if (auto* audio = engine().findService<AudioSystem>()) audio->stopSource(*this);
  // The system has ended the voices by source, one-shots included; the 0 makes isPlaying false and
  // time 0.
  voice_ = 0;
}

void AudioSource::pause() {
  if (auto* audio = engine().findService<AudioSystem>()) audio->pauseSource(*this, true);
}

void AudioSource::unPause() {
  if (auto* audio = engine().findService<AudioSystem>()) audio->pauseSource(*this, false);
}

bool AudioSource::isPlaying() const {
  auto* audio = engine().findService<AudioSystem>();
  return audio && audio->isPlaying(voice_);
}

float AudioSource::time() const {
  auto* audio = engine().findService<AudioSystem>();
  return audio ? static_cast<float>(audio->position(voice_)) : 0.0f;
}

void AudioSource::playOneShot(const ClipPtr& c, float volumeScale) {
  if (!c) {
    logLine("AudioSource on ", gameObject().name, ": one-shot without a clip");
    return;
  }
  if (!canSound("one-shot")) return;
  AudioSystem::of(engine()).startVoice(*this, c, true, volumeScale);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
  playOneShot(AudioLibrary::of(engine()).get(clipName), volumeScale);
}

void AudioSource::setClip(std::string_view clipName) { clip = AudioLibrary::of(engine()).get(clipName); }

void AudioSource::onEnable() {
  // The clip test keeps a source without a clip from logging each time it is enabled.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace pg
