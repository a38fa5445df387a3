#include "platform/window/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioOutput.h"

namespace pg {

struct AudioDevice::Impl {
  std::shared_ptr<AudioMixer> mixer;
  SDL_AudioDeviceID device = 0;
  int channels = 2;

  static void callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<Impl*>(user);
    int frames = len / static_cast<int>(sizeof(float) * self->channels);
    if (self->mixer && frames > 0)
      self->mixer->render(reinterpret_cast<float*>(stream), frames);
    else
      std::memset(stream, 0, static_cast<size_t>(len));
  }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}
AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(std::shared_ptr<AudioMixer> mixer, std::string& error) {
  Impl& m = *impl_;
  if (m.device) return true;
  if (!mixer) {
    error = "no mixer";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("the audio system did not start: ") + SDL_GetError();
    return false;
  }
  m.mixer = std::move(mixer);
  m.channels = m.mixer->channels();
  SDL_AudioSpec want{}, have{};
  want.freq = m.mixer->sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(m.channels);
  want.samples = 1024;  // about 23 ms at 44.1 kHz
  want.callback = &Impl::callback;
  want.userdata = &m;
  // No changes allowed: SDL converts to whatever the hardware wants.
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!m.device) {
    error = std::string("no sound device: ") + SDL_GetError();
    m.mixer.reset();
    return false;
  }
  SDL_PauseAudioDevice(m.device, 0);
  return true;
}

void AudioDevice::close() {
  Impl& m = *impl_;
  // Closing waits for a running callback, so the mixer is not used after this.
  if (m.device) SDL_CloseAudioDevice(m.device);
  m.device = 0;
  m.mixer.reset();
  // The audio system itself stays up, as the video system does: ending it
  // unloads the sound libraries while their allocations are live.
}

bool AudioDevice::isOpen() const { return impl_->device != 0; }

}  // namespace pg
