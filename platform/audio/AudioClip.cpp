/*
 * Cleans the samples a clip is built from and generates new ones as plain mono buffers. The tonal
 * builders hand a frequency function to oscillate, which adds up phase, reads the wave and applies
 * the envelope; noise runs its own random loop under the same envelope. Chords and arpeggios are
 * tones summed or joined. Sums may pass full scale in a buffer; the clip's constructor brings them
 * back into [-1, 1].
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace pg {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  if (sampleRate_ <= 0) {
    logLine("AudioClip \"", name_, "\": sample rate ", sampleRate_, " replaced by ", kSampleRate);
    sampleRate_ = kSampleRate;
  }
  // The finite test comes first because clamp would let a NaN through; an infinity becomes
  // silence, not full scale.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioClip::kSampleRate;

size_t sampleCount(float seconds) {
  // The negated test also turns NaN into 0. Lengths are capped at 60 seconds, and so is the offset
  // in mixInto.
  if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
  return static_cast<size_t>(std::llround(std::min(seconds, 60.0f) * kRate));
}

// Phase in cycles (any real); one period of the wave per unit.
float waveAt(Wave w, double phase) {
  // Taking the floor off wraps negative phases as well: -0.25 gives 0.75.
  double f = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Square: return f < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    case Wave::Saw: return static_cast<float>(2 * f - 1);
  }
  return 0;
}

float envelopeAt(const Envelope& e, double t, double total) {
  float level;
  if (e.attack > 0 && t < e.attack)
    level = static_cast<float>(t / e.attack);
  else if (e.decay > 0 && t < e.attack + e.decay)
    level = 1 - (1 - e.sustain) * static_cast<float>((t - e.attack) / e.decay);
  else
    level = e.decay > 0 || e.attack > 0 ? e.sustain : 1.0f;
  // Release scales whatever level attack, decay or sustain gave, so in a short sound it may
  // overlap them and still fade out.
  double untilEnd = total - t;
  if (e.release > 0 && untilEnd < e.release) level *= static_cast<float>(std::max(0.0, untilEnd / e.release));
  return level;
}

template <class FreqAt>
std::vector<float> oscillate(FreqAt freqAt, float seconds, Wave wave, float amplitude, const Envelope& env) {
  size_t n = sampleCount(seconds);
  std::vector<float> out(n);
  double phase = 0;
  double total = static_cast<double>(n) / kRate;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = amplitude * envelopeAt(env, t, total) * waveAt(wave, phase);
    // Adding up phase, rather than taking frequency times t, keeps the wave unbroken while the
    // pitch changes. At 441 Hz a sample advances 0.01 cycle.
    phase += freqAt(t) / kRate;
  }
  return out;
}

}  // namespace

std::vector<float> tone(float frequency, float seconds, Wave wave, float amplitude, Envelope env) {
  return oscillate([&](double) { return static_cast<double>(frequency); }, seconds, wave, amplitude, env);
}

std::vector<float> sweep(float f0, float f1, float seconds, Wave wave, float amplitude, Envelope env) {
  // The floors keep the ratio and the division defined. Halfway through, the pitch is the
  // geometric mean: 300 to 1200 Hz passes 600 Hz.
  double a = std::max(1.0f, f0), b = std::max(1.0f, f1), len = std::max(1e-3f, seconds);
  return oscillate([&](double t) { return a * std::pow(b / a, t / len); }, seconds, wave, amplitude, env);
}

std::vector<float> vibrato(float frequency, float depth, float rate, float seconds, Wave wave, float amplitude,
                           Envelope env) {
  return oscillate([&](double t) { return frequency + depth * std::sin(kTwoPi * rate * t); }, seconds, wave,
                   amplitude, env);
}

std::vector<float> noise(float seconds, float amplitude, uint64_t seed, float smoothing, Envelope env) {
  size_t n = sampleCount(seconds);
  std::vector<float> out(n);
  // The added constant gives seed 0 a nonzero state; from zero, the shifts below would yield zero
  // for ever.
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  float k = std::clamp(smoothing, 0.0f, 0.999f);
  // Darker noise is quieter; make up part of the loss.
  float gain = 1.0f / std::sqrt(std::max(0.02f, 1.0f - k));
  float y = 0;
  double total = static_cast<double>(n) / kRate;
  for (size_t i = 0; i < n; ++i) {
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    float white = static_cast<float>((x * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24) * 2 - 1;
    y = k * y + (1 - k) * white;
    // The gain can lift a sample past full scale, so it is clamped before the envelope, which
    // keeps the fade's shape.
    out[i] = std::clamp(amplitude * gain * y, -1.0f, 1.0f) * envelopeAt(env, static_cast<double>(i) / kRate, total);
  }
  return out;
}

std::vector<float> chord(std::initializer_list<float> frequencies, float seconds, Wave wave, float amplitude,
                         Envelope env) {
  std::vector<float> out(sampleCount(seconds), 0.0f);
  if (frequencies.size() == 0) return out;
  float each = amplitude / static_cast<float>(frequencies.size());
  for (float f : frequencies) mixInto(out, tone(f, seconds, wave, each, env));
  return out;
}

std::vector<float> arpeggio(std::initializer_list<float> frequencies, float noteSeconds, float lastSeconds, Wave wave,
                            float amplitude) {
  std::vector<float> out;
  size_t i = 0;
  for (float f : frequencies) {
    bool last = ++i == frequencies.size();
    float len = last ? lastSeconds : noteSeconds;
    // The last note rings out, its release 60% of its length (0.27 s of 0.45); the others fade
    // within 0.02 s, which softens the joins.
    append(out, tone(f, len, wave, amplitude, last ? Envelope{0.004f, 0.08f, 0.6f, len * 0.6f} : Envelope{0.004f, 0.03f, 0.8f, 0.02f}));
  }
  return out;
}

void mixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds) {
  size_t off = sampleCount(offsetSeconds);
  if (a.size() < off + b.size()) a.resize(off + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[off + i] += b[i];
}

void append(std::vector<float>& a, const std::vector<float>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace synth

}  // namespace pg
