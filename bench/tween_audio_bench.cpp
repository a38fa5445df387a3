// Cost of the tweening facility and the mixer: a frame with many running
// tweens (moves, paths, shakes), one audio callback's worth of mixing, and
// an animator frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace {

// The scene holds 250 tweens of each of four kinds, all started while it loads. Loading and the
// first step come before the timed loop, so the figure covers only the running frames.
void BM_FrameWith1000Tweens(benchmark::State& state) {
  pg::Log::setQuiet(true);
  pg::Engine engine;
  engine.scenes().registerScene("Bench", [](pg::Scene& s) {
    auto& tweens = pg::Tweens::of(s);
    for (int i = 0; i < 1000; ++i) {
      auto& t = s.create("Object" + std::to_string(i))->transform();
      switch (i % 4) {
        // A loop count of -1 goes to all four kinds: their durations are a second or two, and a
        // tween that ended would thin the load while frames are still being timed.
        case 0: tweens.move(t, pg::Vec3(i, 5, 0), 2).loops(-1, pg::LoopType::Yoyo); break;
        case 1: tweens.rotate(t, pg::Vec3(0, 180, 0), 2).loops(-1, pg::LoopType::Incremental); break;
        case 2: {
          pg::PathOptions o;
          o.orientToPath = true;
          o.mode2D = true;
          tweens.path(t, {{-70, 70, 0}, {-60, 210, 0}, {175, 260, 0}, {82, 0, 0}}, 1, o)
              .ease(pg::Ease::InOutSine)
              .loops(-1);
          break;
        }
        default: tweens.shakePosition(t, 1.35f, pg::vec3::one, 12, 10).loops(-1); break;
      }
    }
  });
  engine.scenes().loadNow("Bench");
  engine.step(2);
  for (auto _ : state) engine.runFrame(pg::Engine::kHeadlessFrame);
  // One iteration counts as 1000 items, so the items per second read as tween updates per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Tweens)->Unit(benchmark::kMicrosecond);

// One 1024-frame stereo callback with 32 voices at assorted pitches.
void BM_Mix32Voices(benchmark::State& state) {
  // The mixer, the clip and the output buffer are made once, outside the timed loop, so neither
  // synthesis nor allocation enters the cost of a callback.
  pg::AudioMixer mixer(44100, 2);
  auto clip = std::make_shared<const pg::AudioClip>("engine", pg::AudioLibrary::synthesize("engine"));
  // Voice numbers run from 1 to 32 and pitches from 0.5 (v = 0) to 0.5 + 31 * 0.05 = 2.05.
  for (int v = 0; v < 32; ++v) mixer.start(v + 1, clip, 0.05f, 0.5f + v * 0.05f, true);
  // Two channels for each of 1024 frames make 2048 floats, and render is told the frame count, not
  // this size.
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  // The item is one voice for one frame, 32768 of them per callback.
  state.SetItemsProcessed(state.iterations() * 1024 * 32);
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

// Making every named clip once, as a fresh start does on first use.
void BM_SynthesiseEveryRecipe(benchmark::State& state) {
  auto names = pg::AudioLibrary::recipeNames();
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(pg::AudioLibrary::synthesize(n).data());
  // Counting the names makes the rate clips per second, averaged over recipes that may differ in
  // cost.
  state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_SynthesiseEveryRecipe)->Unit(benchmark::kMillisecond);

// All 200 animators share one controller, which the scene's builder captures by shared pointer.
// The figures start without "Walk" set and are switched over before timing.
void BM_FrameWith200Animators(benchmark::State& state) {
  pg::Log::setQuiet(true);
  auto c = std::make_shared<pg::AnimatorController>();
  c->addBool("Walk").addFloat("Speed_f", 0);
  c->addState({.name = "Idle", .length = 1});
  c->addState({.name = "Walk",
               .length = 0.5f,
               .pose = [](pg::Animator& a, float t) {
                 // The neck is looked up by name at each pose call and skipped when absent. It
                 // turns about z in proportion to t: t = 0.5 gives 10 degrees.
                 if (auto* neck = a.bone("Neck_jnt")) neck->setLocalEulerAngles(pg::Vec3(0, 0, 20 * t));
               }});
  c->addTransition({.from = "Idle", .to = "Walk", .conditions = {{"Walk", pg::AnimatorCondition::Mode::If}}});
  pg::Engine engine;
  engine.scenes().registerScene("Bench", [c](pg::Scene& s) {
    for (int i = 0; i < 200; ++i) {
      auto* body = s.create("Figure" + std::to_string(i));
      // The inner create runs first, so the neck hangs under the spine and the spine under the
      // body.
      s.create("Neck_jnt", s.create("Spine_jnt", body));
      auto* a = body->addComponent<pg::Animator>();
      a->controller = c;
    }
  });
  engine.scenes().loadNow("Bench");
  engine.step(1);
  // Setting "Walk" meets the transition's condition, and the step after it lets the change start
  // before timing. "Idle" has no pose function, so without this the bone work would go unmeasured.
  for (auto* a : engine.activeScene()->findComponents<pg::Animator>()) a->setBool("Walk", true);
  engine.step(1);
  for (auto _ : state) engine.runFrame(pg::Engine::kHeadlessFrame);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameWith200Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
