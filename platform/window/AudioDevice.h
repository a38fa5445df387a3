#pragma once
// SDL's audio device playing an AudioMixer: the device's callback (on SDL's
// audio thread) asks the mixer, which locks for itself, for each block.
#include <memory>
#include <string>

namespace pg {

class AudioMixer;

class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False (with the reason) when there is no sound device; the game runs silent then.
  bool open(std::shared_ptr<AudioMixer> mixer, std::string& error);
  void close();
  bool isOpen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pg
