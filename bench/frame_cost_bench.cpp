// What a frame of ragdoll play costs next to bare Bullet.
//
// BM_CombatFrameAgainstBareBullet runs, in one process and one run, (a) the
// Combat map with one person and three bots, every game component on, for
// 3,000 physics steps in play (games back to back, each timed from its go to
// its end; game_steps says how many were measured), and (b) the same bodies,
// joint layout and step written directly on Bullet (cone-twist motors on the
// limbs, a 6-DoF servo at the root, 10 iterations), and reports both costs per
// step and their ratio. For instruction counts, run it under callgrind with
// --toggle-collect='*playCombatInPlay*' --toggle-collect='*stepBare*'.
// BM_RagdollsInOneArena/N: the cost per ragdoll per step with N ragdolls, each
// count run for the same number of ragdoll steps (fewer ragdolls, more frames)
// and repeated; compare the medians. BM_BareRagdollsInOneArena/N: the same for
// N bare-Bullet ragdolls of (b), what the library itself does as N grows.
// For short runs under an instruction profiler (scripts/bench-callgrind.sh), the
// environment can shorten them: PG_BENCH_STEPS (the Combat and bare steps, 3,000),
// PG_BENCH_RAGDOLL_STEPS (the arena's ragdoll steps per count, 32,000) and
// PG_BENCH_REPS (the repetitions, 5).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "match/GameController.h"
#include "match/Seat.h"
#include "match/MatchMaps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "ragdoll/APRController.h"
#include "scenes/prefabs/RagdollBody.h"
#include "scenes/prefabs/RagdollPlayer.h"

namespace {

constexpr float kStep = 0.02f;

// A positive whole number from the environment, or `fallback` when it is unset or not one.
int envCount(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > 100000000) return fallback;
  return static_cast<int>(value);
}

const int kSteps = envCount("PG_BENCH_STEPS", 3000);
const int kReps = envCount("PG_BENCH_REPS", 5);

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// --- (a) the game ---------------------------------------------------------------------------

struct Cost {
  double seconds = 0;
  double steps = 0;
};

// Steps one Combat game from its go step to its end (or until `budget` steps were played),
// timing only those frames. Kept out of line so an instruction profile can cut at it.
[[gnu::noinline]] void playCombatInPlay(pg::Engine& engine, const game::GameController& gc, double budget,
                                        Cost& cost) {
  const double from = engine.time().fixedTime();
  const auto t0 = std::chrono::steady_clock::now();
  while (!gc.gameController_GameOver && (engine.time().fixedTime() - from) / kStep < budget - 1e-6) engine.step();
  cost.seconds += secondsSince(t0);
  cost.steps += (engine.time().fixedTime() - from) / kStep;
}

// Seconds per physics step of the Combat map in play, with one person and three bots. A game
// ends when the riders are down (well before 3,000 steps), so games are played back to back
// and only the steps between the go and the end are measured: fighting all the time.
Cost gameCost() {
  pg::EngineConfig config;
  config.headless = true;
  // Another seed plays another game: one game's cost moves with how often its bodies go limp.
  config.seed = static_cast<uint64_t>(envCount("PG_BENCH_SEED", 1));
  pg::Engine engine(config);
  game::registerGame(engine);
  const std::string map(game::maps::Combat);
  Cost cost;
  for (int game = 0; game < 100 && cost.steps < kSteps - 1e-6; ++game) {
    engine.prefs().setString("gameType", map);
    engine.prefs().setInt("playerCount", 1);
    engine.scenes().loadNow(map);
    auto* gc = engine.activeScene()->findComponent<game::GameController>();
    if (!gc) break;
    while (!gc->GAMESTARTED_) engine.step();
    playCombatInPlay(engine, *gc, kSteps - cost.steps, cost);
  }
  return cost;
}

// --- (b) bare Bullet ------------------------------------------------------------------------

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 10;
    auto* floor = addBody(std::make_unique<btBoxShape>(btVector3(15, 0.5f, 15)), 0, btVector3(0, -0.5f, 0));
    floor->setFriction(0.6f);
  }
  ~BareWorld() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  btRigidBody* addBody(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto state = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at));
    btRigidBody::btRigidBodyConstructionInfo info(mass, state.get(), shape.get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    shapes.push_back(std::move(shape));
    states.push_back(std::move(state));
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  static std::unique_ptr<btCollisionShape> shapeOf(const scenes::BodyPartSpec& p) {
    const float cylinder = std::max(0.0f, p.length - 2 * p.radius);
    switch (p.shape) {
      case scenes::BodyShape::Sphere: return std::make_unique<btSphereShape>(p.radius);
      case scenes::BodyShape::CapsuleX: return std::make_unique<btCapsuleShapeX>(p.radius, cylinder);
      case scenes::BodyShape::CapsuleY: return std::make_unique<btCapsuleShape>(p.radius, cylinder);
      case scenes::BodyShape::CapsuleZ: return std::make_unique<btCapsuleShapeZ>(p.radius, cylinder);
    }
    return nullptr;
  }

  // One ragdoll from the prefab's own table, standing at `at`.
  void addRagdoll(const btVector3& at) {
    const scenes::RagdollBodySpec& table = scenes::ragdollBody();
    std::vector<btRigidBody*> parts;
    auto partAt = [&](const scenes::BodyPartSpec& p) {
      const pg::Vec3 c = p.center + p.shapeOffset;
      return addBody(shapeOf(p), p.mass, at + btVector3(c.x, c.y, c.z));
    };
    for (const auto& p : table.parts) parts.push_back(partAt(p));
    for (size_t i = 0; i < table.parts.size(); ++i) {
      const auto& p = table.parts[i];
      btRigidBody* body = parts[i];
      const btVector3 anchor = at + btVector3(p.anchor.x, p.anchor.y, p.anchor.z);
      const btTransform inBody(btQuaternion::getIdentity(), body->getCenterOfMassTransform().invXform(anchor));
      if (p.connectedTo < 0) {
        // The root: linear axes free, the rotation held upright by servo motors.
        auto j = std::make_unique<btGeneric6DofSpring2Constraint>(*body, inBody, RO_YXZ);
        for (int a = 0; a < 3; ++a) j->setLimit(a, 1, -1);
        for (int a = 3; a < 6; ++a) {
          j->setLimit(a, 1, -1);
          j->enableMotor(a, true);
          j->setServo(a, true);
          j->setServoTarget(a, 0);
          j->setTargetVelocity(a, 5);
          j->setMaxMotorForce(a, 5000);
        }
        world.addConstraint(j.get());
        joints.push_back(std::move(j));
        continue;
      }
      btRigidBody* parent = parts[p.connectedTo];
      const btTransform inParent(btQuaternion::getIdentity(), parent->getCenterOfMassTransform().invXform(anchor));
      auto j = std::make_unique<btConeTwistConstraint>(*body, *parent, inBody, inParent);
      const float deg = SIMD_PI / 180;
      j->setLimit(std::max(p.limitY, 1.0f) * deg, std::max(p.limitZ, 1.0f) * deg,
                  std::max(p.highX - p.lowX, 2.0f) * 0.5f * deg, 1.0f, 0.9f, 1.0f);
      j->enableMotor(true);
      j->setMaxMotorImpulse((i == game::apr::Body ? table.torsoSpring : 500.0f) * kStep);
      j->setMotorTarget(btQuaternion::getIdentity());
      world.addConstraint(j.get(), true);
      joints.push_back(std::move(j));
    }
    for (const auto& h : table.hands) {
      btRigidBody* hand = partAt(h);
      btRigidBody* arm = parts[h.connectedTo];
      const btVector3 anchor = at + btVector3(h.anchor.x, h.anchor.y, h.anchor.z);
      auto j = std::make_unique<btFixedConstraint>(
          *hand, *arm, btTransform(btQuaternion::getIdentity(), hand->getCenterOfMassTransform().invXform(anchor)),
          btTransform(btQuaternion::getIdentity(), arm->getCenterOfMassTransform().invXform(anchor)));
      world.addConstraint(j.get(), true);
      joints.push_back(std::move(j));
    }
  }
};

[[gnu::noinline]] void stepBare(BareWorld& w, int steps) {
  for (int i = 0; i < steps; ++i) w.world.stepSimulation(kStep, 0, kStep);
}

// Seconds per step of four bare ragdolls on a floor, 3,000 steps.
double bareSecondsPerStep() {
  BareWorld w;
  for (int i = 0; i < 4; ++i) w.addRagdoll(btVector3(-4.5f + 3.0f * i, 0, 0));
  for (int i = 0; i < 50; ++i) w.world.stepSimulation(kStep, 0, kStep);
  const auto t0 = std::chrono::steady_clock::now();
  stepBare(w, kSteps);
  return secondsSince(t0) / kSteps;
}

void BM_CombatFrameAgainstBareBullet(benchmark::State& state) {
  pg::Log::setQuiet(true);
  Cost played;
  double bare = 0;
  for (auto _ : state) {
    played = gameCost();
    bare = bareSecondsPerStep();
  }
  const double game = played.steps > 0 ? played.seconds / played.steps : 0;
  state.counters["game_steps"] = played.steps;
  state.counters["bullet_steps"] = kSteps;
  state.counters["game_us_per_step"] = game * 1e6;
  state.counters["bullet_us_per_step"] = bare * 1e6;
  state.counters["ratio"] = game / bare;
  pg::Log::setQuiet(false);
}
BENCHMARK(BM_CombatFrameAgainstBareBullet)->Iterations(1)->Repetitions(kReps)->Unit(benchmark::kMillisecond);

// --- (c) many ragdolls in one arena ---------------------------------------------------------------

[[gnu::noinline]] void runArenaFrames(pg::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.runFrame(kStep);
}

// Every count is run for this many ragdoll steps, on an 8-wide grid 3 m apart.
const int kArenaRagdollSteps = envCount("PG_BENCH_RAGDOLL_STEPS", 32000);
pg::Vec3 arenaPlace(int i) { return {3.0f * (i % 8) - 10.5f, 0, 3.0f * (i / 8) - 10.5f}; }

// Times `run(frames)` for the arena's ragdoll steps and reports the cost per ragdoll step.
template <class Run>
void timePerRagdollStep(benchmark::State& state, int count, Run&& run) {
  const int frames = std::max(1, kArenaRagdollSteps / count);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run(frames);
    seconds += secondsSince(t0);
  }
  state.counters["us_per_ragdoll_step"] =
      seconds / (static_cast<double>(state.iterations()) * frames * count) * 1e6;
  state.counters["physics_steps"] = static_cast<double>(state.iterations()) * frames;
}

void arenaCounts(benchmark::internal::Benchmark* b) {
  b->Arg(4)->Arg(16)->Arg(64)->Iterations(1)->Repetitions(kReps)->Unit(benchmark::kMillisecond);
}

void BM_RagdollsInOneArena(benchmark::State& state) {
  pg::Log::setQuiet(true);
  const int count = static_cast<int>(state.range(0));
  pg::EngineConfig config;
  config.headless = true;
  pg::Engine engine(config);
  game::registerGame(engine);
  engine.scenes().registerScene("RagdollArenaBench", [count](pg::Scene& s) {
    auto* floor = s.create("Ground");
    floor->setLayer(pg::Layers::nameToLayer("Ground"));
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<pg::BoxCollider>()->size = {200, 1, 200};
    s.system<pg::PhysicsWorld>();
    for (int i = 0; i < count; ++i) scenes::buildRagdollPlayer(s, game::seats()[i % 4], arenaPlace(i), 0);
  });
  engine.scenes().loadNow("RagdollArenaBench");
  engine.step(60);
  const double from = engine.time().fixedTime();
  timePerRagdollStep(state, count, [&](int frames) { runArenaFrames(engine, frames); });
  // The fixed steps that were actually taken, for figures per physics step.
  state.counters["physics_steps"] = std::round((engine.time().fixedTime() - from) / engine.time().fixedDeltaTime());
  pg::Log::setQuiet(false);
}
BENCHMARK(BM_RagdollsInOneArena)->Apply(arenaCounts);

void BM_BareRagdollsInOneArena(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BareWorld w;
  for (int i = 0; i < count; ++i) {
    const pg::Vec3 at = arenaPlace(i);
    w.addRagdoll(btVector3(at.x, at.y, at.z));
  }
  for (int i = 0; i < 60; ++i) w.world.stepSimulation(kStep, 0, kStep);
  timePerRagdollStep(state, count, [&](int frames) { stepBare(w, frames); });
}
BENCHMARK(BM_BareRagdollsInOneArena)->Apply(arenaCounts);

}  // namespace
