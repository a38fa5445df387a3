// Physics-step cost of four ragdolls standing on a floor (the per-step work of
// their controllers included, as a map runs it).
#include <benchmark/benchmark.h>

#include "match/Seat.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/prefabs/RagdollPlayer.h"

namespace {

void buildFourOnAFloor(pg::Scene& s) {
  auto* floor = s.create("Ground");
  floor->setLayer(pg::Layers::nameToLayer("Ground"));
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<pg::BoxCollider>()->size = {100, 1, 100};
  s.system<pg::PhysicsWorld>();
  float x = -4.5f;
  for (auto& seat : game::seats()) {
    scenes::buildRagdollPlayer(s, seat, {x, 0, 0}, 0);
    x += 3;
  }
}

void BM_FourRagdollsPhysicsStep(benchmark::State& state) {
  pg::Log::setQuiet(true);
  pg::Engine engine;
  engine.scenes().registerScene("RagdollBench", buildFourOnAFloor);
  engine.scenes().loadNow("RagdollBench");
  auto* scene = engine.activeScene();
  auto& world = scene->system<pg::PhysicsWorld>();
  engine.step(60);  // settle on the floor
  const float dt = engine.time().fixedDeltaTime();
  for (auto _ : state) world.physicsStep(dt);
  state.SetLabel("4 ragdolls x 15 bodies, one 0.02 s step");
  pg::Log::setQuiet(false);
}
BENCHMARK(BM_FourRagdollsPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FourRagdollsFixedStepWithControllers(benchmark::State& state) {
  pg::Log::setQuiet(true);
  pg::Engine engine;
  engine.scenes().registerScene("RagdollBench", buildFourOnAFloor);
  engine.scenes().loadNow("RagdollBench");
  engine.step(60);
  // One frame at a time of exactly one fixed step (0.02 scaled seconds).
  for (auto _ : state) engine.runFrame(engine.time().fixedDeltaTime());
  state.SetLabel("one frame with one fixed step");
  pg::Log::setQuiet(false);
}
BENCHMARK(BM_FourRagdollsFixedStepWithControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
