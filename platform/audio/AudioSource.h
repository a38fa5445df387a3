#pragma once
// A sound player on an object: one clip played (and looped) at a volume and
// pitch that may change every frame, plus any number of one-shots on top.
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

namespace pg {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // A copy has the settings, not the playing voice.
  AudioSource(const AudioSource& o);
  std::unique_ptr<Component> clone() const override { return std::make_unique<AudioSource>(*this); }
  const char* typeName() const override { return "AudioSource"; }

  ClipPtr clip;
  // 0 to 1 (clamped when played).
  float volume = 1;
  // 1 is the clip's own speed and pitch; 0 to 3 (clamped when played).
  float pitch = 1;
  bool loop = false;
  // Plays the clip whenever the source is enabled.
  bool playOnAwake = true;
  // Silent; the voices run on.
  bool mute = false;

  // From the start (again, if it was playing). Without a clip, or on a
  // disabled or inactive source: logged, nothing plays.
  void play();
  // Ends the play and every one-shot of this source.
  void stop();
  void pause();
  void unPause();
  // The play (not its one-shots) is running and not paused.
  bool isPlaying() const;
  // Seconds into the clip of the play; 0 when there is none.
  float time() const;

  // A clip on top of the play, at the source's volume times volumeScale
  // (above 1 is allowed: louder). A null clip, or a disabled or inactive
  // source, is logged and ignored.
  void playOneShot(const ClipPtr& clip, float volumeScale = 1);
  // The library's clip of that name.
  void playOneShot(std::string_view clipName, float volumeScale = 1);
  // Sets the clip to the library's clip of that name.
  void setClip(std::string_view clipName);

  void onEnable() override;
  void onDisable() override;

 private:
  bool canSound(const char* what) const;
  VoiceId voice_ = 0;
};

}  // namespace pg
