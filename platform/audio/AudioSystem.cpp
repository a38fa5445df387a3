/*
 * Keeps the list of running voices and reports their starts, changes and stops to the outputs. A
 * start takes a fresh id and goes through addVoice; after that, endFrame works out each voice's
 * parameters from its source, sends on only what differs from the last values sent, advances the
 * voice's clock and stops what has run out. That clock does not depend on an output, so position
 * and isPlaying work with none attached.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pg {

namespace {

float clampedVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float clampedPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f; }
float clampedScale(float s) { return std::isfinite(s) ? std::max(0.0f, s) : 0.0f; }

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  if (engine.headless()) installRecorder();
}

AudioSystem::~AudioSystem() = default;

RecordingSink& AudioSystem::installRecorder() {
  if (!recorder_) {
    recorder_ = std::make_shared<RecordingSink>();
    outputs_.push_back(recorder_);
  }
  return *recorder_;
}

void AudioSystem::addOutput(std::shared_ptr<AudioOutput> output) {
  if (!output) return;
  // An output listed twice would hear each event twice.
  if (std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end()) outputs_.push_back(std::move(output));
}

void AudioSystem::removeOutput(const AudioOutput* output) {
  std::erase_if(outputs_, [&](const std::shared_ptr<AudioOutput>& o) { return o.get() == output; });
  // Otherwise recorder() would return a sink that no longer hears anything, and installRecorder
  // would see it and not add a new one.
  if (recorder_.get() == output) recorder_.reset();
}

// Works out what a voice should sound like now. Detached voices keep their starting values and do
// not loop; a voice whose source has gone is silent until endFrame ends it.
AudioSystem::Params AudioSystem::paramsOf(const Voice& v) const {
  if (!v.hasSource) return {v.detachedVolume, v.detachedPitch, false};
  const AudioSource* s = v.source.get();
  if (!s) return {0, 1, false};
  // The source's volume is clamped before scaling, so 0.8 with a scale of 2 gives 1.6, above the
  // source's own limit of 1.
  float volume = s->mute ? 0.0f : clampedVolume(s->volume) * v.volumeScale;
  // A one-shot ignores the source's loop flag; otherwise it would repeat until the source was
  // stopped.
  return {volume, clampedPitch(s->pitch), !v.oneShot && s->loop};
}

VoiceId AudioSystem::startVoice(AudioSource& source, ClipPtr clip, bool oneShot, float volumeScale) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.source = &source;
  v.hasSource = true;
  v.oneShot = oneShot;
  v.volumeScale = clampedScale(volumeScale);
  v.startFrame = engine_.time().frameCount();
  Params p = paramsOf(v);
  // The outputs get these values in the start event, so they count as sent and endFrame does not
  // repeat them as a change.
  v.sentVolume = p.volume;
  v.sentPitch = p.pitch;
  v.sentLoop = p.loop;
  PlayEvent e;
  e.voice = v.id;
  e.clip = v.clip->name();
  e.source = source.gameObject().name;
  e.volume = p.volume;
  e.volumeScale = v.volumeScale;
  e.pitch = p.pitch;
  e.loop = p.loop;
  e.oneShot = oneShot;
  e.muted = source.mute;
  return addVoice(std::move(v), std::move(e));
}

VoiceId AudioSystem::playDetached(ClipPtr clip, float volume, float pitch, std::string label) {
  if (!clip) {
    logLine("AudioSystem: a detached play without a clip ignored");
    return 0;
  }
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  // Uses the scale's clamp, not the volume's, so a detached voice may be louder than 1.
  v.detachedVolume = clampedScale(volume);
  v.detachedPitch = clampedPitch(pitch);
  v.startFrame = engine_.time().frameCount();
  v.sentVolume = v.detachedVolume;
  v.sentPitch = v.detachedPitch;
  PlayEvent e;
  e.voice = v.id;
  e.clip = v.clip->name();
  e.source = std::move(label);
  e.volume = v.detachedVolume;
  e.pitch = v.detachedPitch;
  e.oneShot = true;
  return addVoice(std::move(v), std::move(e));
}

VoiceId AudioSystem::addVoice(Voice v, PlayEvent e) {
  e.realTime = engine_.time().unscaledTime();
  e.gameTime = engine_.time().time();
  ClipPtr c = v.clip;
  // The voice is listed before the outputs hear of it, so an output that asks for it or stops it
  // by id during the call finds it.
  voices_.push_back(std::move(v));
  // Walks a copy of the list, so an output may add or remove outputs during the call without
  // breaking the loop.
  for (auto& o : std::vector<std::shared_ptr<AudioOutput>>(outputs_)) o->voiceStarted(e, c);
  return e.voice;
}

void AudioSystem::notifyStopped(VoiceId id) {
  for (auto& o : std::vector<std::shared_ptr<AudioOutput>>(outputs_)) o->voiceStopped(id);
}

void AudioSystem::stopVoice(VoiceId id) {
  if (!id) return;
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  // Removed before the outputs are told, so a second stop of the same id from inside the call
  // finds nothing and is not reported twice.
  voices_.erase(it);
  notifyStopped(id);
}

void AudioSystem::stopSource(const AudioSource& source) {
  std::vector<VoiceId> gone;
  std::erase_if(voices_, [&](const Voice& v) {
    bool mine = v.hasSource && v.source.rawPointer() == &source;
    if (mine) gone.push_back(v.id);
    return mine;
  });
  // Told only after the erase is complete, as an output's reaction may change voices_.
  for (VoiceId id : gone) notifyStopped(id);
}

void AudioSystem::pauseSource(const AudioSource& source, bool paused) {
  // Sets only the flag, on the play and its one-shots alike; the outputs learn of it in the next
  // endFrame.
  for (auto& v : voices_)
    if (v.hasSource && v.source.rawPointer() == &source) v.paused = paused;
}

AudioSystem::Voice* AudioSystem::find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// Ids start at 1, so 0 stands for no voice.
bool AudioSystem::exists(VoiceId id) const { return id && find(id); }

bool AudioSystem::isPlaying(VoiceId id) const {
  const Voice* v = id ? find(id) : nullptr;
  return v && !v->paused;
}

double AudioSystem::position(VoiceId id) const {
  const Voice* v = id ? find(id) : nullptr;
  return v ? v->position : 0.0;
}

void AudioSystem::endFrame() {
  const int64_t frame = engine_.time().frameCount();
  const double dt = engine_.time().unscaledDeltaTime();
  std::vector<VoiceId> done;
  for (auto& v : voices_) {
    // A voice whose source has gone ends with it.
    if (v.hasSource && !v.source.get()) {
      done.push_back(v.id);
      continue;
    }
    Params p = paramsOf(v);
    // Compares with what was last sent, so a pause undone within the same frame sends nothing.
    if (p.volume != v.sentVolume || p.pitch != v.sentPitch || p.loop != v.sentLoop || v.paused != v.sentPaused) {
      v.sentVolume = p.volume;
      v.sentPitch = p.pitch;
      v.sentLoop = p.loop;
      v.sentPaused = v.paused;
      for (auto& o : outputs_) o->voiceChanged(v.id, p.volume, p.pitch, p.loop, v.paused);
    }
    // A voice started this frame has not sounded yet.
    if (v.paused || v.startFrame == frame) continue;
    // Pitch scales the clip time covered: a 0.02 s frame at pitch 2 moves 0.04 s through the clip.
    // At pitch 0 the voice does not run out.
    v.position += dt * p.pitch;
    double length = v.clip->length();
    if (v.position >= length) {
      // A clip of length 0 ends even when looped, since fmod by 0 would leave the position NaN.
      if (p.loop && length > 0)
        v.position = std::fmod(v.position, length);
      else
        done.push_back(v.id);
    }
  }
  // Stopped after the walk, because stopVoice erases from the list being walked.
  for (VoiceId id : done) stopVoice(id);
}

}  // namespace pg
