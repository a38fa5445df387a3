// Cost of the UI's per-touch and per-frame work on a busy screen: a menu of
// 400 buttons in 20 panels (hit test at a point, the renderer's draw list),
// and a frame with 200 running transitions.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiSystem.h"

namespace {

// The constructor builds and loads the whole menu, so each benchmark starts from a fresh one. The
// scene pointer is borrowed from the engine beside it and must not outlive this struct.
struct BusyMenu {
  pg::Engine engine;
  pg::Scene* scene = nullptr;
  BusyMenu() {
    pg::Log::setQuiet(true);
    engine.scenes().registerScene("Bench", [](pg::Scene& s) {
      pg::GameObject* root = pg::UIRoot::create(s);
      for (int p = 0; p < 20; ++p) {
        pg::GameObject* panel = s.create("Panel" + std::to_string(p), root);
        panel->addComponent<pg::Panel>();
        for (int b = 0; b < 20; ++b) {
          pg::GameObject* o = s.create("Button" + std::to_string(b), panel);
          // Columns run from x = -600 to -600 + 60 * 19 = 540, rows from y = -340 to 306. At 56 by
          // 30 on a 60 by 34 pitch, neighbouring buttons keep a gap of 4.
          o->transform().setLocalPosition({-600.0f + 60 * b, -340.0f + 34 * p, 0});
          o->addComponent<pg::Sprite>("button")->setSize(56, 30);
          o->addComponent<pg::Button>();
          s.create("Label", o)->addComponent<pg::Label>("[ffcc00]" + std::to_string(b) + "[-]");
        }
      }
    });
    engine.scenes().loadNow("Bench");
    engine.step();
    scene = engine.activeScene();
  }
};

void BM_HitTestOn400Buttons(benchmark::State& state) {
  BusyMenu menu;
  auto& ui = menu.scene->system<pg::UiSystem>();
  // The point is the same on every pass, and DoNotOptimize keeps the unused result from being
  // dropped.
  for (auto _ : state) benchmark::DoNotOptimize(ui.hitTest({640, 360}));
}
BENCHMARK(BM_HitTestOn400Buttons)->Unit(benchmark::kMicrosecond);

// The 800 are the 400 button sprites and their 400 labels.
void BM_DrawListOf800Widgets(benchmark::State& state) {
  BusyMenu menu;
  auto& ui = menu.scene->system<pg::UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.drawList());
}
BENCHMARK(BM_DrawListOf800Widgets)->Unit(benchmark::kMicrosecond);

void BM_FrameWith200Transitions(benchmark::State& state) {
  BusyMenu menu;
  int n = 0;
  for (auto& o : menu.scene->objects()) {
    // Panels and labels have no Button and are passed over. Once 200 transitions are running, the
    // loop walks the remaining objects without touching them.
    if (!o->getComponent<pg::Button>() || n >= 200) continue;
    auto& t = pg::ScaleTransition::begin(*o, 1, {1.1f, 1.1f, 1});
    // PingPong keeps each scale going back and forth past its duration of 1, so the load stays at
    // 200.
    t.style = pg::TransitionStyle::PingPong;
    ++n;
  }
  for (auto _ : state) menu.engine.step();
}
BENCHMARK(BM_FrameWith200Transitions)->Unit(benchmark::kMicrosecond);

}  // namespace
