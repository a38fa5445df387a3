#pragma once
// Where the audio system's voices go: a recording sink (headless, so tests
// see what played) and a mixer that renders them into a float buffer (for
// the window's audio callback).
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pg {

using VoiceId = uint64_t;

// One started voice, as it was started.
struct PlayEvent {
  VoiceId voice = 0;
  std::string clip;
  // Name of the source's object; empty for a voice without a source.
  std::string source;
  // The voice's volume: the source's volume times the one-shot's scale (0 when muted).
  float volume = 1;
  float volumeScale = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  bool muted = false;
  double realTime = 0;  // unscaled seconds since start
  double gameTime = 0;  // scaled seconds since start
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void voiceStarted(const PlayEvent& e, const ClipPtr& clip) = 0;
  // Volume (0 while muted), pitch and pause as they stand this frame.
  virtual void voiceChanged(VoiceId, float /*volume*/, float /*pitch*/, bool /*loop*/, bool /*paused*/) {}
  virtual void voiceStopped(VoiceId) {}
};

class RecordingSink final : public AudioOutput {
 public:
  // Past this many events the oldest are dropped, so a long run stays bounded.
  static constexpr size_t kMaxEvents = 100000;

  void voiceStarted(const PlayEvent& e, const ClipPtr& clip) override;
  const std::vector<PlayEvent>& events() const { return events_; }
  // Starts of the clip (one-shots and plays alike).
  int count(std::string_view clip) const;
  std::vector<PlayEvent> played(std::string_view clip) const;
  const PlayEvent* last() const { return events_.empty() ? nullptr : &events_.back(); }
  void clear() { events_.clear(); }

 private:
  std::vector<PlayEvent> events_;
};

// Renders voices into interleaved float frames: per-voice volume, pitch by
// linear resampling, loops and one-shots. The main thread starts and changes
// voices while the audio thread renders, so every call takes one lock.
class AudioMixer final : public AudioOutput {
 public:
  explicit AudioMixer(int sampleRate = AudioClip::kSampleRate, int channels = 2);

  void voiceStarted(const PlayEvent& e, const ClipPtr& clip) override;
  void voiceChanged(VoiceId id, float volume, float pitch, bool loop, bool paused) override;
  void voiceStopped(VoiceId id) override;

  // Direct use (and tests): a voice of its own.
  void start(VoiceId id, ClipPtr clip, float volume, float pitch, bool loop, double startSeconds = 0);
  void stopAll();
  void setMasterVolume(float v);
  float masterVolume() const;

  // Overwrites out (frames x channels samples) with the mix, every channel
  // alike, clipped to [-1, 1]. Voices that reach their end are dropped.
  void render(float* out, int frames);
  std::vector<float> render(int frames);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int voiceCount() const;
  bool hasVoice(VoiceId id) const;

 private:
  struct Voice {
    VoiceId id;
    ClipPtr clip;
    double position;  // in clip samples
    float volume;
    float pitch;
    bool loop;
    bool paused;
  };
  int sampleRate_;
  int channels_;
  float master_ = 1;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
};

}  // namespace pg
