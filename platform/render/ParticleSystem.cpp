/*
 * Runs the particle simulation: update() hands the frame time to simulate(), which moves and
 * expires the living particles, then emits new ones through spawn(). play() and stop() control
 * emission over time, while emit() works in any state. A particle's position and velocity stay in
 * the simulation space, and worldPosition(), colorOf() and sizeOf() derive its present look
 * without changing it. Enabling may start the effect; disabling clears it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pg {

namespace {
Vec3 anyPerpendicular(Vec3 v) {
  // Expects v at unit length. Near vertical, up would give a cross product close to zero, so right
  // takes over from |y| = 0.9.
  Vec3 a = std::abs(v.y) < 0.9f ? vec3::up : vec3::right;
  return glm::normalize(glm::cross(v, a));
}
}  // namespace

void ParticleSystem::play() {
  if (!seeded_) {
    // Seeded once, so a restart continues the random sequence; a non-zero randomSeed makes the
    // first run repeatable.
    random_.seed(randomSeed ? randomSeed : 0x5eed0000ull + instanceId());
    seeded_ = true;
  }
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstDone_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  paused_ = false;
  if (clearParticles) particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  if (!playing_ || paused_) return false;
  return looping || cycleTime_ < startDelay + duration;
}

// A variation of 0.2 scales v by 0.8 to 1.2; at 0 no random number is drawn.
float ParticleSystem::vary(float v) {
  float f = std::clamp(variation, 0.0f, 1.0f);
  return f > 0 ? v * (1 + random_.range(-f, f)) : v;
}

void ParticleSystem::spawn() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : vec3::up;
  Vec3 dir = axis;
  Vec3 offset(0);
  if (shape == ParticleShape::Sphere) {
    // Uniform on the sphere.
    float z = random_.range(-1.0f, 1.0f), t = random_.range(0.0f, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = {r * std::cos(t), r * std::sin(t), z};
    offset = dir * (radius * random_.value());
  } else if (shape == ParticleShape::Cone) {
    float a = random_.range(0.0f, std::clamp(coneAngle, 0.0f, 90.0f)) * kDeg2Rad;
    float t = random_.range(0.0f, 2 * kPi);
    Vec3 u = anyPerpendicular(axis), w = glm::cross(axis, u);
    Vec3 side = u * std::cos(t) + w * std::sin(t);
    dir = axis * std::cos(a) + side * std::sin(a);
    // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    offset = side * (radius * std::sqrt(random_.value()));
  }
  Particle p;
  p.lifetime = std::max(0.01f, vary(startLifetime));
  p.size = std::max(0.0f, vary(startSize));
  p.color = startColor;
  p.position = offset;
  p.velocity = dir * vary(startSpeed);
  if (simulationSpace == SimulationSpace::World) {
    // World particles take the object's pose once, here, and no longer follow it.
    Quat q = transform().rotation();
    p.position = transform().position() + q * p.position;
    p.velocity = q * p.velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  if (!seeded_) {
    random_.seed(randomSeed ? randomSeed : 0x5eed0000ull + instanceId());
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
  if (paused_ || !(dt > 0)) return;
  // Age and move what exists.
  Vec3 g = Vec3(0, -9.81f * gravityModifier, 0);
  // Stored velocities are in the object's frame, so world down is turned into it.
  if (simulationSpace == SimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float before = cycleTime_;
  cycleTime_ += dt;
  float cycleEnd = startDelay + std::max(0.001f, duration);
  float emitFrom = std::max(before, startDelay);
  float emitTo = looping ? cycleTime_ : std::min(cycleTime_, cycleEnd);
  if (!burstDone_ && cycleTime_ >= startDelay) {
    emit(burstCount);
    burstDone_ = true;
  }
  if (emitTo > emitFrom && rateOverTime > 0) {
    // Whole particles are emitted and the fraction carried over: at 10 a second, steps of 0.016 s
    // add 0.16 each, so the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += (emitTo - emitFrom) * rateOverTime;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
  }
  // With delay 1 and duration 5, a time of 6.2 wraps to 1.2.
  if (looping && cycleTime_ >= cycleEnd) {
    // A new cycle: bursts again, the delay is not repeated.
    cycleTime_ = startDelay + std::fmod(cycleTime_ - startDelay, std::max(0.001f, duration));
    burstDone_ = false;
  }
  // Waits for the last particle, so play() does not restart the effect while some are still
  // fading.
  if (!looping && cycleTime_ >= cycleEnd && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return p.position;
  return transform().position() + transform().rotation() * p.position;
}

Color ParticleSystem::colorOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  Color m = lerp(Color::white(), endColor, t);
  return Color(p.color.r * m.r, p.color.g * m.g, p.color.b * m.b, p.color.a * m.a);
}

float ParticleSystem::sizeOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return p.size * lerpUnclamped(1.0f, endSizeMultiplier, t);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::update() {
  simulate(useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

}  // namespace pg
