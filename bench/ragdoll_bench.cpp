// Physics-step cost of four ragdolls standing on a floor (the per-step work of
// their controllers included, as a map runs it).
#include <benchmark/benchmark.h>

#include "match/EngineRegistration.h"
#include "match/Seat.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/BotRunTargets.h"
#include "scenes/prefabs/RagdollPlayer.h"

namespace {

void buildFourOnAFloor(pg::Scene& s) {
  game::registerLayerNames();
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

// Three bots running their run targets round the arena loop: the frame cost
// with the waypoint followers and the bots' steering.
void BM_ThreeBotsOnTheArenaLoop(benchmark::State& state) {
  pg::Log::setQuiet(true);
  pg::Engine engine;
  engine.scenes().registerScene("RagdollBotBench", [](pg::Scene& s) {
    buildFourOnAFloor(s);
    scenes::placeBotRunTargets(s, scenes::arenaBotLoop({0, 0, 0}, 9, 9));
  });
  engine.scenes().loadNow("RagdollBotBench");
  auto* scene = engine.activeScene();
  for (const char* name : {"APR_Player_Red", "APR_Player_Green", "APR_Player_Yellow"})
    scene->find(name)->getComponent<game::APRController>()->botMode_234Players = true;
  engine.step(60);
  for (auto _ : state) engine.runFrame(engine.time().fixedDeltaTime());
  state.SetLabel("4 ragdolls, 3 running bots, one frame with one fixed step");
  pg::Log::setQuiet(false);
}
BENCHMARK(BM_ThreeBotsOnTheArenaLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
