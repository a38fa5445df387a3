// Frames a second of the window build: a scene of four 13-part primitive
// characters with blob shadows and 200 primitive props at 1280x720, drawn,
// presented and read back each frame. Needs a display: run it under
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 partygame_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/window/Window.h"
#include "scenes/RenderTestScene.h"

namespace {

bool haveDisplay(benchmark::State& state) {
  if (std::string why = pg::Window::displayProblem(); !why.empty()) {
    state.SkipWithError(("no window: " + why + " (run under xvfb-run)").c_str());
    return false;
  }
  return true;
}

// Quiet while a benchmark runs, however it ends.
struct QuietLog {
  QuietLog() { pg::Log::setQuiet(true); }
  ~QuietLog() { pg::Log::setQuiet(false); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

pg::EngineConfig windowed() {
  pg::EngineConfig config;
  config.headless = false;
  return config;
}

// Opens the engine's window and loads the scene, warmed up by ten frames
// (shaders, uploads); null, with the benchmark skipped, where it cannot open.
pg::Window* openWithScene(benchmark::State& state, pg::Engine& engine, int multisample, const char* scene) {
  scenes::registerRenderTestScenes(engine);
  auto& window = engine.service<pg::Window>();
  pg::WindowOptions options;
  options.audio = false;
  options.multisample = multisample;
  std::string error;
  if (!window.open(options, error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return nullptr;
  }
  engine.scenes().loadNow(scene);
  for (int i = 0; i < 10; ++i) engine.runFrame(1.0f / 60.0f);
  return &window;
}

void BM_RenderWindowFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  QuietLog quiet;
  pg::Engine engine(windowed());
  const int multisample = static_cast<int>(state.range(0));
  pg::Window* window = openWithScene(state, engine, multisample, scenes::render_test::kBenchScene);
  if (!window) return;
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  auto stats = window->lastDrawStats();
  state.counters["drawCalls"] = stats.sceneDrawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel(window->rendererName() + (multisample ? ", 4x multisampling" : ", no multisampling"));
}
BENCHMARK(BM_RenderWindowFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The drawing of the UI layer on top: the test scene's widgets and texts.
void BM_RenderWindowFrameWithUi(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  QuietLog quiet;
  pg::Engine engine(windowed());
  if (!openWithScene(state, engine, 0, scenes::render_test::kTestScene)) return;
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderWindowFrameWithUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
