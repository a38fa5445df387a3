/*
 * Turns a sound name into a clip, making it on first request and handing out the cached one
 * afterwards. The name is folded to lower-case letters and digits and matched against a table of
 * words, each with a function that builds its samples; a name that matches none gets a short blip
 * derived from its hash. Matching is loose but the cache is keyed by the exact name, so "Click"
 * and "click" are two clips with the same sound. The mutex guards the cache, while the recipes
 * themselves need no lock.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/core/Log.h"

namespace pg {

namespace {

using synth::Envelope;
using synth::Wave;
using Samples = std::vector<float>;

// Notes (Hz).
constexpr float E4 = 329.63f, F4 = 349.23f, Fs4 = 369.99f, G4 = 392.0f, A4 = 440.0f;
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f;

// A falling sine with a burst of dark noise at its start. The noise lasts 60% of the sound and has
// decayed after about half of it, so mixing it in never lengthens the result.
Samples thump(float f0, float f1, float seconds, float noiseLevel, uint64_t seed) {
  Samples s = synth::sweep(f0, f1, seconds, Wave::Sine, 0.7f, Envelope::pluck(seconds));
  synth::mixInto(s, synth::noise(seconds * 0.6f, noiseLevel, seed, 0.85f, Envelope::pluck(seconds * 0.5f)));
  return s;
}

struct Recipe {
  const char* word;
  Samples (*make)();
};

// Words are lower case; longer words win when a name contains several.
const std::vector<Recipe>& recipes() {
  // Built once, on the first call, and never changed, so pointers to its entries stay valid. Words
  // must hold only lower-case letters and digits, because they are compared with a folded name.
  // Noise seeds are fixed, so a recipe gives the same samples each time.
  static const std::vector<Recipe> table{
      {"click", [] { return synth::tone(1800, 0.03f, Wave::Square, 0.3f, Envelope::pluck(0.03f)); }},
      {"tick", [] { return synth::tone(2400, 0.02f, Wave::Sine, 0.4f, Envelope::pluck(0.02f)); }},
      {"coin",
       [] {
         Samples s = synth::tone(B5, 0.07f, Wave::Square, 0.25f, Envelope{0.002f, 0.02f, 0.8f, 0.01f});
         synth::append(s, synth::tone(E6, 0.28f, Wave::Square, 0.25f, Envelope::pluck(0.28f)));
         return s;
       }},
      {"countdown", [] { return synth::tone(880, 0.18f, Wave::Sine, 0.5f, Envelope{0.003f, 0.05f, 0.6f, 0.08f}); }},
      {"go", [] { return synth::tone(1320, 0.45f, Wave::Sine, 0.5f, Envelope{0.003f, 0.1f, 0.6f, 0.2f}); }},
      {"whistle", [] { return synth::vibrato(2500, 70, 28, 0.6f, Wave::Sine, 0.4f, Envelope{0.02f, 0.05f, 0.9f, 0.1f}); }},
      {"punch", [] { return thump(160, 55, 0.16f, 0.5f, 11); }},
      {"hit", [] { return thump(220, 80, 0.1f, 0.4f, 12); }},
      {"kick", [] { return thump(150, 50, 0.12f, 0.3f, 13); }},
      {"ball", [] { return thump(260, 120, 0.08f, 0.25f, 14); }},
      {"jump", [] { return synth::sweep(300, 750, 0.18f, Wave::Square, 0.2f, Envelope{0.003f, 0.05f, 0.7f, 0.05f}); }},
      {"land", [] { return thump(110, 45, 0.14f, 0.6f, 15); }},
      {"step", [] { return synth::noise(0.05f, 0.35f, 16, 0.9f, Envelope::pluck(0.05f)); }},
      {"win", [] { return synth::arpeggio({C5, E5, G5, C6}, 0.11f, 0.45f, Wave::Triangle, 0.45f); }},
      {"lose", [] { return synth::arpeggio({G4, Fs4, F4, E4}, 0.22f, 0.6f, Wave::Triangle, 0.45f); }},
      {"pop", [] { return synth::sweep(400, 1400, 0.07f, Wave::Sine, 0.5f, Envelope::pluck(0.07f)); }},
      {"swoosh", [] { return synth::noise(0.35f, 0.45f, 17, 0.6f, Envelope{0.12f, 0.05f, 0.8f, 0.18f}); }},
      {"horn", [] { return synth::chord({F4, A4}, 0.5f, Wave::Square, 0.35f, Envelope{0.01f, 0.05f, 0.85f, 0.05f}); }},
      // Whole cycles in exactly one second, so it loops without a click.
      {"engine",
       [] {
         // The flat envelope matters as much as the whole cycles: an attack or release would dip
         // the level at every loop.
         Samples s = synth::tone(55, 1.0f, Wave::Saw, 0.3f, Envelope::flat());
         synth::mixInto(s, synth::tone(110, 1.0f, Wave::Square, 0.1f, Envelope::flat()));
         return s;
       }},
      {"goal", [] { return synth::chord({C5, E5, G5, C6}, 1.2f, Wave::Triangle, 0.5f, Envelope{0.01f, 0.2f, 0.6f, 0.5f}); }},
      {"levelup", [] { return synth::arpeggio({C5, E5, G5, C6, E6, G6}, 0.07f, 0.4f, Wave::Square, 0.25f); }},
      {"level", [] { return synth::arpeggio({G5, C6, E6}, 0.06f, 0.3f, Wave::Sine, 0.4f); }},
      {"bonus", [] { return synth::arpeggio({E5, G5, C6}, 0.06f, 0.3f, Wave::Sine, 0.4f); }},
      {"cup", [] { return synth::chord({880, 1320, 1760}, 1.0f, Wave::Sine, 0.45f, Envelope::pluck(1.0f)); }},
      {"chime", [] { return synth::chord({1046.5f, 1568, 2093}, 0.9f, Wave::Sine, 0.45f, Envelope::pluck(0.9f)); }},
      {"spend",
       [] {
         // The two notes of "coin" in reverse order, so the pitch falls.
         Samples s = synth::tone(E6, 0.06f, Wave::Square, 0.22f, Envelope{0.002f, 0.02f, 0.8f, 0.01f});
         synth::append(s, synth::tone(B5, 0.2f, Wave::Square, 0.22f, Envelope::pluck(0.2f)));
         return s;
       }},
      {"buy", [] { return synth::arpeggio({C6, G5}, 0.06f, 0.2f, Wave::Square, 0.22f); }},
      {"fail", [] { return synth::tone(150, 0.35f, Wave::Square, 0.3f, Envelope{0.005f, 0.1f, 0.6f, 0.1f}); }},
      {"error", [] { return synth::tone(130, 0.3f, Wave::Square, 0.3f, Envelope{0.005f, 0.1f, 0.6f, 0.1f}); }},
      {"explosion", [] { return synth::noise(0.9f, 0.8f, 18, 0.93f, Envelope{0.003f, 0.9f, 0.0f, 0.05f}); }},
      {"blow", [] { return synth::noise(0.7f, 0.8f, 19, 0.9f, Envelope{0.003f, 0.7f, 0.0f, 0.05f}); }},
      {"shoot",
       [] {
         Samples s = synth::sweep(900, 180, 0.12f, Wave::Square, 0.25f, Envelope::pluck(0.12f));
         synth::mixInto(s, synth::noise(0.1f, 0.4f, 20, 0.3f, Envelope::pluck(0.1f)));
         return s;
       }},
      {"bullet", [] { return synth::sweep(1200, 300, 0.09f, Wave::Saw, 0.25f, Envelope::pluck(0.09f)); }},
      {"splash", [] { return synth::noise(0.4f, 0.5f, 21, 0.4f, Envelope{0.005f, 0.4f, 0.0f, 0.05f}); }},
      {"crowd", [] { return synth::noise(1.5f, 0.3f, 22, 0.75f, Envelope{0.2f, 0.2f, 0.8f, 0.5f}); }},
      {"cheer", [] { return synth::noise(1.2f, 0.35f, 23, 0.7f, Envelope{0.1f, 0.2f, 0.8f, 0.5f}); }},
      {"confetti", [] { return synth::sweep(600, 1800, 0.1f, Wave::Sine, 0.4f, Envelope::pluck(0.1f)); }},
      {"dice", [] { return thump(700, 400, 0.05f, 0.3f, 24); }},
      {"roll", [] { return synth::noise(0.5f, 0.3f, 25, 0.5f, Envelope{0.01f, 0.1f, 0.7f, 0.1f}); }},
      {"death", [] { return synth::sweep(600, 90, 0.5f, Wave::Triangle, 0.45f, Envelope{0.005f, 0.1f, 0.8f, 0.15f}); }},
      {"dead", [] { return synth::sweep(600, 90, 0.5f, Wave::Triangle, 0.45f, Envelope{0.005f, 0.1f, 0.8f, 0.15f}); }},
  };
  return table;
}

// Drops everything but letters and digits, so "UI_Click-01" becomes "uiclick01" and still contains
// "click".
std::string folded(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

const Recipe* recipeOf(std::string_view name) {
  std::string key = folded(name);
  if (key.empty()) return nullptr;
  const Recipe* best = nullptr;
  size_t bestLen = 0;
  for (const Recipe& r : recipes()) {
    std::string_view w(r.word);
    // A whole-name match wins at once, whatever was found before. Otherwise the longest word
    // contained wins: "level_up_2" takes "levelup" over "level". Between equal lengths the earlier
    // entry stays, so "hit_win" takes "hit".
    if (key == w) return &r;
    // Two-letter words only as whole names, so "go" does not claim "gold".
    if (w.size() > 2 && w.size() > bestLen && key.find(w) != std::string::npos) {
      best = &r;
      bestLen = w.size();
    }
  }
  return best;
}

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  // Bytes are read as unsigned so that the hash does not depend on whether char is signed.
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

Samples blip(std::string_view name) {
  // Separate parts of the hash pick a pitch of 300 to 1199 Hz, a length of 0.06 to 0.159 s and one
  // of the first three waves, so Saw is not used. The raw name is hashed, so names differing only
  // in case can sound different.
  uint64_t h = fnv1a(name);
  float freq = 300.0f + static_cast<float>(h % 900);
  float seconds = 0.06f + static_cast<float>((h >> 12) % 100) / 1000.0f;
  Wave wave = static_cast<Wave>((h >> 24) % 3);
  return synth::tone(freq, seconds, wave, 0.35f, Envelope::pluck(seconds));
}

}  // namespace

std::vector<float> AudioLibrary::synthesize(std::string_view name) {
  // Nothing is cached here; each call builds the samples afresh.
  if (const Recipe* r = recipeOf(name)) return r->make();
  return blip(name);
}

ClipPtr AudioLibrary::get(std::string_view name) {
  // Held while the clip is made, so two threads asking for one name share a single clip. The price
  // is that requests for other names wait too.
  std::lock_guard lock(mutex_);
  std::string key(name);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  // The blip is then cached under the empty name, so later requests return above without logging
  // again.
  if (key.empty()) logLine("AudioLibrary: a clip with an empty name was asked for; a blip is made");
  auto clip = std::make_shared<const AudioClip>(key, synthesize(name));
  clips_.emplace(key, clip);
  return clip;
}

void AudioLibrary::add(ClipPtr clip) {
  if (!clip) {
    logLine("AudioLibrary: a null clip was not added");
    return;
  }
  std::lock_guard lock(mutex_);
  // Replaces a clip already cached under that name, including a generated one. Callers that hold
  // the old clip keep it alive through their own pointer.
  clips_[clip->name()] = std::move(clip);
}

void AudioLibrary::warm(const std::vector<std::string>& names) {
  // Each get takes the lock itself, so other threads can get in between two names. Empty names are
  // skipped, which avoids the log line and a useless blip.
  for (const std::string& n : names)
    if (!n.empty()) get(n);
}

bool AudioLibrary::cached(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return clips_.count(std::string(name)) > 0;
}

std::vector<std::string> AudioLibrary::recipeNames() {
  std::vector<std::string> out;
  for (const Recipe& r : recipes()) out.emplace_back(r.word);
  return out;
}

std::string AudioLibrary::recipeFor(std::string_view name) {
  // An empty result means that synthesize would fall back to a blip for this name.
  const Recipe* r = recipeOf(name);
  return r ? r->word : "";
}

}  // namespace pg
