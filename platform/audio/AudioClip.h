#pragma once
// Sound clips (mono float PCM) and the small synthesiser that makes the
// game's clips, since the game ships no sound files.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace pg {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Samples are kept in [-1, 1] (non-finite ones become 0). A rate that is
  // not positive is logged and replaced by 44100.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  const std::vector<float>& samples() const { return samples_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Building blocks of generated sounds, all at 44100 Hz.
namespace synth {

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is the level held between.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  // Full level from the first sample to the last: loops and test tones.
  static constexpr Envelope flat() { return Envelope{0, 0, 1, 0}; }
  // A struck sound: quick attack, then dying away within decay seconds.
  static constexpr Envelope pluck(float decay = 0.25f) { return Envelope{0.002f, decay, 0, 0.01f}; }
};

std::vector<float> tone(float frequency, float seconds, Wave wave = Wave::Sine, float amplitude = 0.5f,
                        Envelope env = {});
// The pitch glides from f0 to f1 (exponentially, as the ear hears it).
std::vector<float> sweep(float f0, float f1, float seconds, Wave wave = Wave::Sine, float amplitude = 0.5f,
                         Envelope env = {});
// The pitch wavers around frequency by depth Hz, rate times a second.
std::vector<float> vibrato(float frequency, float depth, float rate, float seconds, Wave wave = Wave::Sine,
                           float amplitude = 0.5f, Envelope env = {});
// White noise through a one-pole low-pass (smoothing 0: none, towards 1: darker).
std::vector<float> noise(float seconds, float amplitude, uint64_t seed, float smoothing = 0, Envelope env = {});
std::vector<float> chord(std::initializer_list<float> frequencies, float seconds, Wave wave = Wave::Sine,
                         float amplitude = 0.5f, Envelope env = {});
// Notes one after another, each noteSeconds long (the last lastSeconds).
std::vector<float> arpeggio(std::initializer_list<float> frequencies, float noteSeconds, float lastSeconds,
                            Wave wave = Wave::Triangle, float amplitude = 0.4f);
// Sums b into a from offsetSeconds on, lengthening a as needed.
void mixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds = 0);
// Appends b after a.
void append(std::vector<float>& a, const std::vector<float>& b);

}  // namespace synth

}  // namespace pg
