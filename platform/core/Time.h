#pragma once
// The engine's clocks. Scaled time follows the global time scale; real time
// does not. Inside a physics step deltaTime() reads the fixed step.
#include <cstdint>

namespace pg {

class Time {
 public:
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }

  // Scaled seconds since start (inside a physics step: the time of that step).
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double fixedTime() const { return fixedTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool inFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;
  float timeScale_ = 1.0f;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace pg
