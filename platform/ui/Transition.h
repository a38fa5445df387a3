#pragma once
// Widget transitions: alpha, colour, position, scale and rotation of one
// object, from a start value to an end value over a duration, after a delay,
// shaped by a curve (keyframes over 0..1) or a named ease. They run on real
// time by default, so pause screens still move at time scale 0, and are
// stepped once per frame by the scene's UiSystem, after update.
//
// A transition started during a frame first advances in the next one, so it
// lasts its duration from the moment it was started.
#include <functional>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Widget.h"

namespace pg {

enum class TransitionStyle { Once, Loop, PingPong };

class UiTransition : public Behaviour {
 public:
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  // When it has keys it shapes the progress instead of the ease.
  AnimationCurve curve;
  TransitionStyle style = TransitionStyle::Once;
  bool ignoreTimeScale = true;
  // Run each time a Once transition reaches its end (forward: 1, reverse: 0).
  std::vector<std::function<void()>> onFinished;
  // Run at the next finish only.
  std::vector<std::function<void()>> onFinishedOnce;

  void playForward() { play(true); }
  void playReverse() { play(false); }
  // Plays from where it is toward the end of that direction, after the delay.
  void play(bool forward);
  // Back to the start of its direction, and applies that value.
  void resetToBeginning();
  void stop() { playing_ = false; }
  // Applies the value at a raw progress (0..1) without changing the play state.
  void sample(float progress);

  bool isPlaying() const { return playing_; }
  bool forward() const { return direction_ > 0; }
  float progress() const { return static_cast<float>(progress_); }

  // Called by the UiSystem once per frame.
  void step(float realDt, float scaledDt, int64_t frame);

  void onEnable() override;

 protected:
  // Shaped progress (0..1, may overshoot) to the target.
  virtual void apply(float t) = 0;
  // Starts from the beginning, with from/to already set.
  void begin(float seconds);
  // Sets a transition's from and to, then begins it (for the begin() helpers).
  template <class T, class V>
  static T& start(T& t, float seconds, V from, V to);

 private:
  void finish();
  UiRegistration registration_;
  bool playing_ = false;
  int direction_ = 1;
  double progress_ = 0;
  double delayLeft_ = 0;
  int64_t playFrame_ = -1;
  friend class UiSystem;
};

// Alpha of the object's first widget.
class AlphaTransition : public UiTransition {
 public:
  PG_COMPONENT(AlphaTransition)
  float from = 1, to = 1;
  float value() const;
  void setValue(float a);
  // Adds (or reuses) the transition on the object and plays from the current alpha.
  static AlphaTransition& begin(GameObject& object, float seconds, float to);

 protected:
  void apply(float t) override;
};

// Colour of the object's first widget.
class ColorTransition : public UiTransition {
 public:
  PG_COMPONENT(ColorTransition)
  Color from = Color::white(), to = Color::white();
  static ColorTransition& begin(GameObject& object, float seconds, Color to);

 protected:
  void apply(float t) override;
};

// Local position (or world position with worldSpace).
class PositionTransition : public UiTransition {
 public:
  PG_COMPONENT(PositionTransition)
  Vec3 from{0, 0, 0}, to{0, 0, 0};
  bool worldSpace = false;
  static PositionTransition& begin(GameObject& object, float seconds, Vec3 to, bool worldSpace = false);

 protected:
  void apply(float t) override;
};

class ScaleTransition : public UiTransition {
 public:
  PG_COMPONENT(ScaleTransition)
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  static ScaleTransition& begin(GameObject& object, float seconds, Vec3 to);

 protected:
  void apply(float t) override;
};

// Local Euler angles, interpolated per axis so 0 to 360 turns once around.
class RotationTransition : public UiTransition {
 public:
  PG_COMPONENT(RotationTransition)
  Vec3 from{0, 0, 0}, to{0, 0, 0};
  static RotationTransition& begin(GameObject& object, float seconds, Vec3 toEuler);

 protected:
  void apply(float t) override;
};

}  // namespace pg
