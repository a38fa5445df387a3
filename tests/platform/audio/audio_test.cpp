/*
 * Checks sound from the component that asks for it down to the samples that come out. Tests built
 * on the fixture drive a speaker in a small scene and read back the play events held by the
 * recorder, while the mixer tests pull raw samples and measure their pitch and peak. Frames have
 * to run between a change and its check wherever the engine passes the change on, and event times
 * are counted from those frames. The library tests cover how a name is turned into a generated
 * clip and how an added clip takes its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestGame.h"

using testing_support::bareOptions;
using testing_support::TestGame;

namespace {

// The flat envelope holds the tone at full amplitude for its whole length, so a measured peak can
// be compared directly with `amplitude` times the volume.
pg::ClipPtr sineClip(float hz, float seconds, float amplitude = 0.5f) {
  return std::make_shared<const pg::AudioClip>(
      "sine", pg::synth::tone(hz, seconds, pg::synth::Wave::Sine, amplitude, pg::synth::Envelope::flat()));
}

// Rising zero crossings of one channel of interleaved frames, per second.
double frequencyOf(const std::vector<float>& frames, int channels, int rate) {
  int rises = 0;
  // Counts whole frames, not floats: 88200 floats in 2 channels are 44100 frames. The buffer must
  // hold at least one frame, as the length in seconds is the divisor below.
  size_t n = frames.size() / channels;
  for (size_t i = 1; i < n; ++i)
    if (frames[(i - 1) * channels] < 0 && frames[i * channels] >= 0) ++rises;
  return rises / (static_cast<double>(n) / rate);
}

// A running game with one speaker in its scene. The scene is built inside the constructor, which
// fills `speaker`, and one frame has already passed when a test body begins; expected times have
// to count that frame.
struct Fixture {
  TestGame game{bareOptions()};
  pg::AudioSource* speaker = nullptr;
  Fixture() {
    game.loadBuilt("Sound", [this](pg::Scene& s) { speaker = s.create("Speaker")->addComponent<pg::AudioSource>(); });
    game.frames(1);
  }
  pg::AudioSystem& audio() { return pg::AudioSystem::of(game.engine()); }
  pg::RecordingSink& sink() { return *audio().recorder(); }
};

TEST(AudioSink, OneShotAtThreeQuartersAppearsOnceInTheRecording) {
  // The recorder is checked before anything else because `sink()` dereferences it.
  Fixture f;
  ASSERT_NE(f.audio().recorder(), nullptr);
  f.game.frames(3);
  f.speaker->playOneShot("coin", 0.75f);
  f.game.frames(10);
  ASSERT_EQ(f.sink().count("coin"), 1);
  const pg::PlayEvent e = f.sink().played("coin").front();
  EXPECT_EQ(e.source, "Speaker");
  // The event's volume is the source's volume times the scale of the one-shot: 1 * 0.75 here,
  // which is why both fields read 0.75.
  EXPECT_FLOAT_EQ(e.volume, 0.75f);
  EXPECT_FLOAT_EQ(e.volumeScale, 0.75f);
  EXPECT_FLOAT_EQ(e.pitch, 1.0f);
  EXPECT_TRUE(e.oneShot);
  EXPECT_FALSE(e.loop);
  // One frame in the fixture and three here, each 1/60 s, come before the sound. The ten frames
  // after it do not move the recorded time.
  EXPECT_NEAR(e.realTime, 4.0 / 60, 1e-6);
  EXPECT_EQ(f.sink().events().size(), 1u);
  // One-shots are not the source's play.
  EXPECT_FALSE(f.speaker->isPlaying());
}

TEST(AudioSink, PlaysRecordVolumePitchLoopAndMute) {
  Fixture f;
  f.speaker->setClip("engine");
  f.speaker->volume = 0.4f;
  f.speaker->pitch = 1.5f;
  f.speaker->loop = true;
  f.speaker->play();
  // Muting comes after `play()` on purpose: the first event keeps the 0.4 it started with, and the
  // one-shot that follows is recorded as muted with volume 0 while its scale of 2 stays readable.
  f.speaker->mute = true;
  f.speaker->playOneShot(f.speaker->clip, 2);  // louder than the source: allowed
  // No frame runs between the calls and this read, so events are recorded at the call itself.
  auto events = f.sink().played("engine");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].oneShot);
  EXPECT_TRUE(events[0].loop);
  EXPECT_FLOAT_EQ(events[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(events[0].pitch, 1.5f);
  EXPECT_TRUE(events[1].muted);
  EXPECT_EQ(events[1].volume, 0.0f);
  EXPECT_FLOAT_EQ(events[1].volumeScale, 2.0f);
}

TEST(AudioMixer, LoopingToneAtAPitchHasThatMultipleOfItsFrequency) {
  for (float pitch : {1.0f, 2.0f, 1.5f, 0.5f}) {
    SCOPED_TRACE(pitch);
    pg::AudioMixer mixer(44100, 2);
    // One second of 440 Hz holds whole cycles, so the loop is seamless.
    mixer.start(1, sineClip(440, 1.0f), 1.0f, pitch, true);
    // Three seconds of output cover 3 * pitch seconds of the clip: six passes at pitch 2 and one
    // and a half at 0.5. The loop's seam is therefore crossed at each pitch, and a gap or jump
    // there would disturb the count.
    auto out = mixer.render(44100 * 3);  // several passes through the clip
    // The tolerance is half a percent of the expected value, for example 660 Hz plus or minus 3.3
    // at pitch 1.5.
    EXPECT_NEAR(frequencyOf(out, 2, 44100), 440.0 * pitch, 440.0 * pitch * 0.005);
    EXPECT_EQ(mixer.voiceCount(), 1);
    // Both channels carry the mono voice.
    EXPECT_EQ(out[2000], out[2001]);
  }
}

TEST(AudioMixer, VoicesFollowTheirSourcesPitchAndVolumeFrameByFrame) {
  Fixture f;
  // The test keeps its own pointer beside the one handed to the audio system, so it can pull
  // samples by hand while the engine controls the voices.
  auto mixer = std::make_shared<pg::AudioMixer>(44100, 1);
  f.audio().addOutput(mixer);
  f.speaker->clip = sineClip(440, 1.0f, 0.5f);
  f.speaker->loop = true;
  f.speaker->pitch = 2;
  f.speaker->play();
  // Half a second at 880 Hz has about 440 rises. One rise lost at the edge of the window shifts
  // the result by 2 Hz, which the tolerance of 5 allows.
  EXPECT_NEAR(frequencyOf(mixer->render(22050), 1, 44100), 880.0, 5.0);
  // An engine sound's pitch and volume set every frame reach the mixer.
  f.speaker->pitch = 1;
  f.speaker->volume = 0.5f;
  // The new pitch and volume are handed to the running voice during a frame, so rendering without
  // this step would still use the old ones.
  f.game.frames(1);
  auto out = mixer->render(22050);
  EXPECT_NEAR(frequencyOf(out, 1, 44100), 440.0, 5.0);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // Clip amplitude 0.5 times source volume 0.5.
  EXPECT_NEAR(peak, 0.25f, 0.01f);
  // A destroyed source takes its voices along.
  f.game.scene().destroy(&f.speaker->gameObject());
  // The object goes at the end of the first frame; the second gives the audio system a whole frame
  // without it.
  f.game.frames(2);
  EXPECT_EQ(mixer->voiceCount(), 0);
  EXPECT_EQ(f.audio().voiceCount(), 0);
}

TEST(AudioMixer, OneShotsMixEndAndLeaveSilence) {
  pg::AudioMixer mixer(44100, 1);
  auto clip = sineClip(440, 0.1f, 0.25f);
  // Each voice has its own id, so the second start adds a voice beside the first and does not
  // replace it.
  mixer.start(1, clip, 1.0f, 1, false);
  mixer.start(2, clip, 1.0f, 1, false);  // the same clip twice at once sounds louder
  // Renders 8820 frames, twice the 4410 of the 0.1 s clip, so the second half must hold nothing.
  auto out = mixer.render(44100 / 5);
  float peakFirst = 0, peakAfter = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float& peak = i < 4410 ? peakFirst : peakAfter;
    peak = std::max(peak, std::fabs(out[i]));
  }
  // Both voices start on the same sample and are in phase, so their peaks add up: 0.25 + 0.25.
  EXPECT_NEAR(peakFirst, 0.5f, 0.01f);
  EXPECT_EQ(peakAfter, 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
  // Loud sums are clipped, not wrapped.
  for (int id = 10; id < 20; ++id) mixer.start(id, clip, 1.0f, 1, false);
  for (float s : mixer.render(2000)) ASSERT_LE(std::fabs(s), 1.0f);
}

TEST(AudioSource, IsPlayingFollowsLengthAndPitchOnRealTime) {
  Fixture f;
  f.speaker->clip = sineClip(440, 1.0f);
  // At double pitch the one-second clip lasts half a second of real time, which sets the checks
  // below: still playing after 0.4 s, over after 0.55 s.
  f.speaker->pitch = 2;
  f.game.time().setTimeScale(0);  // a paused game still hears its sounds out
  f.speaker->play();
  EXPECT_TRUE(f.speaker->isPlaying());
  f.game.realSeconds(0.4);
  EXPECT_TRUE(f.speaker->isPlaying());
  // The position is measured in clip seconds: 0.4 s real time at pitch 2 is 0.8. One frame of 1/60
  // s moves it by 0.033, so the tolerance covers being a frame off.
  EXPECT_NEAR(f.speaker->time(), 0.8f, 0.04f);
  f.game.realSeconds(0.15);
  EXPECT_FALSE(f.speaker->isPlaying());
  // Looping plays on; pause and unpause hold and resume it.
  f.speaker->loop = true;
  f.speaker->play();
  f.game.realSeconds(2);
  EXPECT_TRUE(f.speaker->isPlaying());
  f.speaker->pause();
  EXPECT_FALSE(f.speaker->isPlaying());
  float held = f.speaker->time();
  f.game.realSeconds(0.5);
  // Compared exactly, since a paused position must not creep at all.
  EXPECT_EQ(f.speaker->time(), held);
  f.speaker->unPause();
  EXPECT_TRUE(f.speaker->isPlaying());
  f.speaker->stop();
  EXPECT_FALSE(f.speaker->isPlaying());
  EXPECT_EQ(f.audio().voiceCount(), 0);
}

TEST(AudioSource, PlayOnAwakeDisableAndBadInput) {
  Fixture f;
  pg::Log::Capture log;
  f.speaker->play();  // no clip
  EXPECT_TRUE(log.contains("play without a clip"));
  f.speaker->playOneShot(pg::ClipPtr{});
  EXPECT_TRUE(log.contains("one-shot without a clip"));
  EXPECT_EQ(f.sink().events().size(), 0u);

  auto* horn = f.game.scene().create("Horn");
  // The object is switched off before the source is added, so the clip and loop flag are in place
  // when it is first enabled. On an active object, adding the component would enable it with no
  // clip set.
  horn->setActive(false);
  auto* src = horn->addComponent<pg::AudioSource>();
  src->setClip("horn");
  src->loop = true;
  horn->setActive(true);  // plays on enable
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(f.sink().count("horn"), 1);
  horn->setActive(false);  // a disabled source falls silent
  EXPECT_FALSE(src->isPlaying());
  // Neither call may leave an event or start playback while the object is inactive; the count of 1
  // below is still the play from enabling.
  src->play();
  src->playOneShot("horn");
  EXPECT_TRUE(log.contains("one-shot on a disabled or inactive source ignored"));
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(f.sink().count("horn"), 1);
  // Out-of-range settings are clamped where they are used.
  src->volume = 7;
  src->pitch = NAN;
  horn->setActive(true);
  // Enabling the object again plays the clip once more, so the last event is the one that used the
  // new settings. Volume 7 is limited to 1, and a pitch that is not a number falls back to 1.
  const pg::PlayEvent* e = f.sink().last();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->volume, 1.0f);
  EXPECT_EQ(e->pitch, 1.0f);
}

TEST(AudioSource, VolumeFadesByTween) {
  Fixture f;
  f.speaker->setClip("engine");
  f.speaker->loop = true;
  f.speaker->play();
  auto* s = f.speaker;
  pg::Tweens::of(f.game.scene())
      .value([s] { return s->volume; }, [s](float v) { s->volume = v; }, 0.0f, 1.0f, s)
      .ease(pg::Ease::OutCubic);
  // Runs a little past the one-second fade, so the tween has landed on its end value and the
  // comparison with 0 can be exact.
  f.game.realSeconds(1.1);
  EXPECT_EQ(f.speaker->volume, 0.0f);
  // A source faded to silence goes on playing; volume alone does not stop it.
  EXPECT_TRUE(f.speaker->isPlaying());
}

// Plays a click from inside its own frame hook, as a button pressed through
// the input service does, before any audio service exists.
class Clicker final : public pg::EngineService {
 public:
  explicit Clicker(pg::Engine& e) : engine_(e) {}
  void beginFrame() override {
    // Waits until a scene is active, then marks itself done before playing, so the click is asked
    // for once however many frames run.
    if (done_ || !engine_.activeScene()) return;
    done_ = true;
    if (auto* o = engine_.activeScene()->find("Speaker")) o->getComponent<pg::AudioSource>()->playOneShot("click");
  }

 private:
  pg::Engine& engine_;
  bool done_ = false;
};

// A service after the clicker, so the engine's walk over its services goes on past it.
class Listener final : public pg::EngineService {
 public:
  explicit Listener(pg::Engine&) {}
  void beginFrame() override { ++frames; }
  int order() const override { return 1; }
  int frames = 0;
};

TEST(AudioSystem, FirstSoundFromInsideAnotherServicesFrameHookIsSafe) {
  TestGame game{bareOptions()};
  game.loadBuilt("Sound", [](pg::Scene& s) { s.create("Speaker")->addComponent<pg::AudioSource>(); });
  ASSERT_EQ(game.engine().findService<pg::AudioSystem>(), nullptr);
  game.engine().service<Clicker>();
  auto& listener = game.engine().service<Listener>();
  game.frames(3);
  // The audio system is created in the middle of a walk over the services. Exactly three calls in
  // three frames show that the walk neither skipped this listener nor called it twice.
  EXPECT_EQ(listener.frames, 3);
  auto* audio = game.engine().findService<pg::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->recorder()->count("click"), 1);
}

TEST(AudioLibrary, EveryNamePlaysSomethingAndTheSameNameSoundsTheSame) {
  // Two separate engines, so equal samples between them show that a sound depends on its name and
  // not on which engine made it.
  TestGame a{bareOptions()}, b{bareOptions()};
  auto& lib = pg::AudioLibrary::of(a.engine());
  const char* gameNames[] = {"click", "coin", "countdown", "whistle", "punch", "jump", "land",
                             "step", "win", "lose", "bigWinGoldSound", "Coin_spending", "no such sound"};
  for (const char* name : gameNames) {
    SCOPED_TRACE(name);
    pg::ClipPtr clip = lib.get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->sampleCount(), 400);
    EXPECT_LT(clip->length(), 3.0f);
    EXPECT_FLOAT_EQ(clip->length(), clip->sampleCount() / 44100.0f);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    // Compares pointers: a second request returns the same clip object. The next check compares
    // sample values across engines.
    EXPECT_EQ(lib.get(name), clip);  // made once
    EXPECT_EQ(pg::AudioLibrary::of(b.engine()).get(name)->samples(), clip->samples());
  }
  // Named recipes are distinct sounds.
  EXPECT_NE(lib.get("win")->samples(), lib.get("lose")->samples());
  EXPECT_NE(lib.get("no such sound")->samples(), lib.get("no such sound either")->samples());
}

TEST(AudioLibrary, NamesFindTheirRecipeByWord) {
  struct Case {
    const char* name;
    const char* recipe;
  };
  // Matching goes by words within a name, not by loose letters: "goldBar" does not count as "go".
  // The more specific recipe wins, so "levelUpSound" gives "levelup" while "levelBonusSound" gives
  // "level". An empty result means that no recipe fits.
  const Case cases[] = {
      {"click", "click"},           {"clickSound", "click"},      {"gameClickSound", "click"},
      {"bigWinGoldSound", "win"},   {"levelUpSound", "levelup"},  {"levelBonusSound", "level"},
      {"Coin_spending", "spend"},   {"engineSound1", "engine"},   {"hornSounds", "horn"},
      {"go", "go"},                 {"goldBar", ""},              {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pg::AudioLibrary::recipeFor(c.name), c.recipe) << c.name;
  EXPECT_EQ(pg::AudioLibrary::recipeNames().size() >= 10, true);
}

TEST(AudioLibrary, AddedClipsReplaceGeneratedOnes) {
  TestGame game{bareOptions()};
  auto& lib = pg::AudioLibrary::of(game.engine());
  auto mine = std::make_shared<const pg::AudioClip>("coin", std::vector<float>{0.1f, 0.2f, NAN, 4.0f}, 22050);
  lib.add(mine);
  EXPECT_EQ(lib.get("coin"), mine);
  EXPECT_EQ(mine->samples()[2], 0.0f);  // non-finite samples are silenced
  EXPECT_EQ(mine->samples()[3], 1.0f);  // and loud ones clipped
  EXPECT_FLOAT_EQ(mine->length(), 4 / 22050.0f);
  pg::Log::Capture log;
  lib.add(nullptr);
  EXPECT_TRUE(log.contains("null clip"));
  // A sample rate of 0 cannot give a length, so the clip takes 44100 in its place.
  pg::AudioClip badRate("x", {0.0f}, 0);
  EXPECT_EQ(badRate.sampleRate(), 44100);
}

}  // namespace
