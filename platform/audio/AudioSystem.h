#pragma once
// The engine's voices. Each play of a source (and each one-shot) is a voice
// that follows its source's volume, pitch and mute every frame and ends with
// its clip, with the source, or when stopped. Voices keep time on the real
// clock, as sound does: a paused game (time scale 0) still hears its sounds
// to the end. Outputs are pluggable: headless, a recording sink is installed
// at start; the window adds a mixer for its audio callback.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace pg {

class AudioSource;

class AudioSystem final : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  static AudioSystem& of(Engine& e) { return e.service<AudioSystem>(); }

  void addOutput(std::shared_ptr<AudioOutput> output);
  void removeOutput(const AudioOutput* output);
  // The recording sink: installed at start headless, null otherwise until installed.
  RecordingSink* recorder() const { return recorder_.get(); }
  RecordingSink& installRecorder();

  // Sources call these.
  VoiceId startVoice(AudioSource& source, ClipPtr clip, bool oneShot, float volumeScale = 1);
  void stopSource(const AudioSource& source);
  void pauseSource(const AudioSource& source, bool paused);

  // A voice tied to no source (a sound left playing where something was).
  VoiceId playDetached(ClipPtr clip, float volume = 1, float pitch = 1, std::string label = {});
  void stopVoice(VoiceId id);

  // Started, not finished or stopped, and not paused.
  bool isPlaying(VoiceId id) const;
  bool exists(VoiceId id) const;
  // Seconds into the clip.
  double position(VoiceId id) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Advances the voices' clocks by the frame's real time, passes volume and
  // pitch changes on to the outputs, and ends voices that are done.
  void endFrame() override;

 private:
  struct Voice {
    VoiceId id = 0;
    ClipPtr clip;
    Ref<AudioSource> source;
    bool hasSource = false;
    bool oneShot = false;
    float volumeScale = 1;
    float detachedVolume = 1;
    float detachedPitch = 1;
    bool paused = false;
    double position = 0;  // seconds of clip
    int64_t startFrame = 0;
    float sentVolume = -1, sentPitch = -1;
    bool sentLoop = false, sentPaused = false;
  };
  struct Params {
    float volume, pitch;
    bool loop;
  };
  Params paramsOf(const Voice& v) const;
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  void notifyStopped(VoiceId id);
  // Stamps the event, keeps the voice and tells the outputs.
  VoiceId addVoice(Voice v, PlayEvent e);

  Engine& engine_;
  std::vector<std::shared_ptr<AudioOutput>> outputs_;
  std::shared_ptr<RecordingSink> recorder_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace pg
