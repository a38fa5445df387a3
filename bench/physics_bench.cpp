// Cost of one physics step: four 13-part jointed figures standing on a floor
// on the ragdoll's drives (the shape of four ragdolls, capsules of 0.5-4 kg),
// and 100 free boxes resting on the floor.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/JointedFigure.h"

namespace {

pg::PhysicsWorld& loadAndSettle(pg::Engine& engine, pg::SceneBuilder builder) {
  pg::Log::setQuiet(true);
  engine.scenes().registerScene("Bench", std::move(builder));
  engine.scenes().loadNow("Bench");
  engine.runForScaled(3);
  return engine.activeScene()->system<pg::PhysicsWorld>();
}

void floor(pg::Scene& s) {
  auto* f = s.create("Floor");
  f->setLayer(physics_test::kGroundLayer);
  f->transform().setPosition({0, -0.5f, 0});
  f->addComponent<pg::BoxCollider>()->size = {60, 1, 60};
}

void BM_PhysicsStepFourRagdollShapedFigures(benchmark::State& state) {
  const float limbs = static_cast<float>(state.range(0));
  pg::Engine engine;
  pg::PhysicsWorld& world = loadAndSettle(engine, [limbs](pg::Scene& s) {
    floor(s);
    for (int i = 0; i < 4; ++i)
      physics_test::buildFigure(s, "Figure" + std::to_string(i), {3.0f * i, 0, 0}, physics_test::kFigureLayer + i,
                                limbs > 25 ? 5000 : 25, limbs);
  });
  for (auto _ : state) world.physicsStep(0.02f);
  state.SetItemsProcessed(state.iterations() * 52);
}
// 500: balanced and posed (standing); 25: limp (lying in a heap).
BENCHMARK(BM_PhysicsStepFourRagdollShapedFigures)->Arg(500)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepHundredBoxes(benchmark::State& state) {
  pg::Engine engine;
  pg::PhysicsWorld& world = loadAndSettle(engine, [](pg::Scene& s) {
    floor(s);
    for (int i = 0; i < 100; ++i) {
      auto* o = s.create("Box" + std::to_string(i));
      // A 10 by 10 grid dropped from up to 3 m, each box landing on the floor.
      o->transform().setPosition({(i % 10) * 1.5f - 7, 0.5f + (i % 7) * 0.4f, (i / 10) * 1.5f - 7});
      o->transform().setEulerAngles({0, 9.0f * i, 0});
      o->addComponent<pg::BoxCollider>();
      o->addComponent<pg::Rigidbody>();
    }
  });
  for (auto _ : state) world.physicsStep(0.02f);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PhysicsStepHundredBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
