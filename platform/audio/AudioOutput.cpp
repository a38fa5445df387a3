/*
 * Turns voice notifications into either a bounded log of starts or mixed float samples. The sink
 * appends events and filters them by clip name; the mixer keeps a list of voices by id, which
 * starts, changes and stops edit and render walks. Each mixer method that touches that list or the
 * master volume holds mutex_, so a change lands between two rendered blocks and not inside one.
 * Render also advances the positions and removes finished one-shots, so the list shrinks without a
 * stop call.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace pg {

namespace {

// Non-finite input becomes silence and negatives become 0, but there is no upper limit: a one-shot
// scaled above 1 stays louder until render clamps the sum.
float saneVolume(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
float sanePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f; }

}  // namespace

// --- recording sink ----------------------------------------------------------------

void RecordingSink::voiceStarted(const PlayEvent& e, const ClipPtr&) {
  // Drops 10,000 events in one go, so the cost of shifting the rest is paid once per 10,000 starts
  // and not on each one.
  if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 10);
  events_.push_back(e);
}

int RecordingSink::count(std::string_view clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const PlayEvent& e) { return e.clip == clip; }));
}

std::vector<PlayEvent> RecordingSink::played(std::string_view clip) const {
  std::vector<PlayEvent> out;
  for (const auto& e : events_)
    if (e.clip == clip) out.push_back(e);
  return out;
}

// --- mixer -------------------------------------------------------------------------

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kSampleRate), channels_(std::clamp(channels, 1, 8)) {
  // Tests the arguments, since the members already hold the adjusted values.
  if (sampleRate <= 0 || channels < 1 || channels > 8)
    logLine("AudioMixer: rate ", sampleRate, " and channels ", channels, " adjusted to ", sampleRate_, " and ", channels_);
}

void AudioMixer::voiceStarted(const PlayEvent& e, const ClipPtr& clip) {
  start(e.voice, clip, e.volume, e.pitch, e.loop);
}

void AudioMixer::start(VoiceId id, ClipPtr clip, float volume, float pitch, bool loop, double startSeconds) {
  // An empty clip must stay out: looped, it would make render take fmod by 0 and index into no
  // samples.
  if (!clip || clip->sampleCount() == 0) return;
  double pos = std::isfinite(startSeconds) ? std::max(0.0, startSeconds) * clip->sampleRate() : 0.0;
  std::lock_guard lock(mutex_);
  // A start under an id already in use replaces that voice, so ids stay unique in the list.
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
  voices_.push_back(Voice{id, std::move(clip), pos, saneVolume(volume), sanePitch(pitch), loop, false});
}

// An id that is not in the list changes nothing, as when render has already dropped the finished
// voice.
void AudioMixer::voiceChanged(VoiceId id, float volume, float pitch, bool loop, bool paused) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.id == id) {
      v.volume = saneVolume(volume);
      v.pitch = sanePitch(pitch);
      v.loop = loop;
      v.paused = paused;
    }
}

void AudioMixer::voiceStopped(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void AudioMixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void AudioMixer::setMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = saneVolume(v);
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

int AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

bool AudioMixer::hasVoice(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

std::vector<float> AudioMixer::render(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * channels_);
  render(out.data(), frames);
  return out;
}

void AudioMixer::render(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(mutex_);
  scratch_.assign(static_cast<size_t>(frames), 0.0f);
  for (auto& v : voices_) {
    if (v.paused) continue;
    const std::vector<float>& s = v.clip->samples();
    const double n = static_cast<double>(s.size());
    // Clip samples to move per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output steps
    // 0.5. At pitch 0 the voice stays on one sample and does not end.
    const double step = v.pitch * static_cast<double>(v.clip->sampleRate()) / sampleRate_;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.loop) break;
        // Keeps the overshoot, so a loop stays in time: position 10.5 in a 10-sample clip becomes
        // 0.5.
        v.position = std::fmod(v.position, n);
      }
      size_t k = static_cast<size_t>(v.position);
      double frac = v.position - static_cast<double>(k);
      float a = s[k];
      // Past the last sample a loop reads on from its start; a one-shot fades to silence.
      float b = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.0f);
      // Blends the two neighbouring samples by the fractional position: 0.2 and 0.6 at a fraction
      // of 0.25 give 0.3.
      scratch_[i] += (a + (b - a) * static_cast<float>(frac)) * v.volume;
      v.position += step;
    }
  }
  // Waits until the walk over voices_ is over. A loop may stand past its end here; it wraps on its
  // next read.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->samples().size()); });
  for (int i = 0; i < frames; ++i) {
    // Clamps after the sum and the master volume: two voices at 0.8 with a master of 0.5 come out
    // at 0.8, not 0.5.
    float m = std::clamp(scratch_[i] * master_, -1.0f, 1.0f);
    for (int c = 0; c < channels_; ++c) out[static_cast<size_t>(i) * channels_ + c] = m;
  }
}

}  // namespace pg
