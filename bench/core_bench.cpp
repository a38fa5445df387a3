// Cost of one engine frame for a scene of 1,000 objects with three per-frame
// components each (update, lateUpdate, fixedUpdate work, and a routine).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

class Spinner : public pg::Behaviour {
 public:
  PG_COMPONENT(Spinner)
  float speed = 30;
  void update() override { transform().rotate(pg::Vec3(0, speed * time().deltaTime(), 0)); }
};

class Bobber : public pg::Behaviour {
 public:
  PG_COMPONENT(Bobber)
  float phase = 0;
  // The phase adds up in fixed-step time and the height is set to its sine, so y stays between -1
  // and 1 while x and z keep their values.
  void fixedUpdate() override {
    phase += time().fixedDeltaTime();
    pg::Vec3 p = transform().localPosition();
    p.y = std::sin(phase);
    transform().setLocalPosition(p);
  }
};

class Ticker : public pg::Behaviour {
 public:
  PG_COMPONENT(Ticker)
  int ticks = 0;
  void start() override { startCoroutine(tick()); }
  void lateUpdate() override { ++ticks; }
  // Shares its counter with lateUpdate and has no end of its own, so it goes back to waiting after
  // each tick.
  pg::Routine tick() {
    for (;;) {
      co_await pg::wait(0.5f);
      ++ticks;
    }
  }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
  pg::Log::setQuiet(true);
  pg::Engine engine;
  engine.scenes().registerScene("Bench", [](pg::Scene& s) {
    for (int i = 0; i < 1000; ++i) {
      auto* o = s.create("Object" + std::to_string(i));
      // Rows of 32: object 33 stands at x 1, z 1.
      o->transform().setPosition(pg::Vec3(i % 32, 0, i / 32));
      o->addComponent<Spinner>();
      o->addComponent<Bobber>();
      o->addComponent<Ticker>();
    }
  });
  engine.scenes().loadNow("Bench");
  engine.time().setTimeScale(1.4f);
  // These steps run before the timed loop, so their work is left out of the figure.
  engine.step(2);
  for (auto _ : state) engine.runFrame(pg::Engine::kHeadlessFrame);
  // 1,000 objects times three components, so the rate counts component frames.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace


