#pragma once
// A simple particle effect: billboards emitted from the object, moving with
// a start speed under gravity, fading over their lifetime. The simulation runs
// in update (headless too), so tests can see what an effect does; the window
// only draws the particles.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace pg {

enum class ParticleShape { Point, Sphere, Cone };
enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position{0, 0, 0};  // in the simulation space
  Vec3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color = Color::white();
};

class ParticleSystem : public Behaviour {
 public:
  PG_COMPONENT(ParticleSystem)

  // --- main --------------------------------------------------------------------
  float duration = 5;  // one emission cycle, seconds
  bool looping = true;
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  float variation = 0;  // 0..1: lifetime, speed and size vary by up to this fraction
  Color startColor = Color::white();
  Color endColor = Color::white();  // multiplies the colour at the end of life
  float endSizeMultiplier = 1;
  float gravityModifier = 0;  // times 9.81 down
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  // --- emission ------------------------------------------------------------------
  float rateOverTime = 10;  // particles a second while emitting
  int burstCount = 0;       // emitted at once when a cycle starts
  // --- shape ----------------------------------------------------------------------
  ParticleShape shape = ParticleShape::Cone;
  Vec3 direction = vec3::up;  // local; the cone's axis
  float coneAngle = 25;       // degrees from the axis
  float radius = 0.5f;        // where particles start, around the object
  uint32_t randomSeed = 0;    // 0: a seed of this system's own

  void play();
  // Ends emission; clear also removes the living particles.
  void stop(bool clear = false);
  void pause() { paused_ = true; }
  void clear() { particles_.clear(); }
  // Emits now, whether playing or not.
  void emit(int count);
  // Advances the effect by dt seconds (update calls it with the frame time).
  void simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const;
  // Playing or still showing particles.
  bool isAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vec3 worldPosition(const Particle& p) const;
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void spawn();
  float vary(float v);
  std::vector<Particle> particles_;
  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float cycleTime_ = 0;  // seconds into the current cycle, including the delay
  float emitDebt_ = 0;   // fractional particles owed by the rate
  bool burstDone_ = false;
};

}  // namespace pg
